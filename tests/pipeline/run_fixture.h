#pragma once
// Runs the pipeline over a definition file in a temporary directory, which holds the
// log too.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pipeline/morvane.h"
#include "support/lamps.h"
#include "support/memo.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"
#include "ui/form_model.h"

namespace tesvindo::test {

class PipelineRun : public ::testing::Test {
 protected:
  // Writes the definition file (Shift-JIS lines, each ended by CR LF) and runs it.
  bool run(const std::vector<std::u8string>& lines, std::string_view name = "def.txt") {
    return runBytes(sjLines(lines), name);
  }
  bool runBytes(std::string_view bytes, std::string_view name = "def.txt") {
    definition = dir.write(name, bytes);
    return fnMorvaneText(definition, form, options());
  }
  // The options of a run whose log goes to the temporary directory.
  RunOptions options(InputEncoding encoding = InputEncoding::Auto) const {
    return RunOptions{false, encoding, dir.path() + "tesvindo.log"};
  }
  // A file beside the definition file.
  void file(std::string_view relative, const std::vector<std::u8string>& lines) {
    dir.write(relative, sjLines(lines));
  }
  // The memo as UTF-8, for readable comparisons.
  std::string memo() const { return slashed(utf8(form.memo())); }
  // The exported or written file, as UTF-8.
  std::string output(std::string_view relative) const { return utf8(dir.read(relative)); }
  int lit() const { return litLamps(form); }

  TempDir dir;
  FormModel form;
  std::string definition;
};

// The memo of a run that passed every stage.
inline const std::string kMemoDone =
    u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
        u8"チェック処理の実行中 ．．．成功\r\nループ処理の実行中 ．．．成功\r\n"
        u8"インクルード処理の実行中 ．．．成功\r\nコンバート処理の実行中 ．．．成功\r\n"
        u8"エクスポート処理の実行中 ．．．成功\r\n完了しました。\r\n");

// The memo of a run that passed the stages up to loop expansion, which it begins.
inline const std::string kMemoLooping =
    u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
        u8"チェック処理の実行中 ．．．成功\r\nループ処理の実行中 ．．．");

}  // namespace tesvindo::test
