// The batch driver over the command-line files.

#include "ui/batch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/paths.h"
#include "support/lamps.h"
#include "support/memo.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

// Runs in a temporary directory that is both the current and the program directory;
// `cwd` is that directory as the program resolves relative arguments against it.
class Batch : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the temporary directory exists and the old working
  // directory is already held in `before` when this body switches to the new one.
  Batch() : before(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
  // Goes back before the members are destroyed: Windows does not delete a directory that is still
  // a process's current one, and the next test must not start inside it.
  ~Batch() override { std::filesystem::current_path(before); }

  // Converts to UTF-8 before touching the slashes, because the second byte of a Shift_JIS
  // character can equal a backslash.
  std::string memo() const { return slashed(utf8(form.memo())); }
  int lit() const { return litLamps(form); }

  TempDir dir;
  const std::string cwd = currentDirectoryAsSeen(dir.path());
  FormModel form;
  const RunOptions options{false, InputEncoding::Auto, dir.path() + "tesvindo.log"};
  std::filesystem::path before;
};

TEST_F(Batch, ArgumentsAreResolvedAgainstTheCurrentDirectory) {
  dir.write("a.txt", "x");
  dir.write("sub/b.txt", "x");
  std::vector<std::string> list;
  EXPECT_EQ(fnGetParamFiles({}, list), -2);
  // A relative argument comes back under `cwd`, while an absolute one keeps the spelling it was
  // given.
  EXPECT_EQ(fnGetParamFiles({"a.txt", dir.path() + "a.txt"}, list), 1);
  for (auto& path : list) path = slashedSjis(path);
  EXPECT_EQ(list, (std::vector<std::string>{cwd + "a.txt", dir.path() + "a.txt"}));
  // From here `a.txt` exists only in the parent, so it counts as missing, and "." is a folder. The
  // list ends with `b.txt` alone: rejected arguments are left out and the two paths of the
  // previous call are gone.
  std::filesystem::current_path(dir.path() + "sub");
  EXPECT_EQ(fnGetParamFiles({"b.txt", "a.txt", "."}, list), -4);
  for (auto& path : list) path = slashedSjis(path);
  EXPECT_EQ(list, std::vector<std::string>{cwd + "sub/b.txt"});
}

TEST_F(Batch, NoArgumentsRefusesTheBatch) {
  EXPECT_EQ(sbMain(form, {}), BatchOutcome::Refused);
  EXPECT_EQ(memo(), u8s(u8"アイコンに定義ファイルをドラッグして下さい。\r\n"));
  EXPECT_EQ(lit(), 10);
  EXPECT_EQ(form.timerInterval(), 1000);
  EXPECT_FALSE(dir.exists("tesvindo.log"));
  EXPECT_EQ(exitStatus(BatchOutcome::Refused), 2);
}

// `a.txt` is valid and comes first, yet its export is not written, so the arguments are all
// checked before any file runs. The memo names the rejected ones as typed, not resolved.
TEST_F(Batch, OneMissingFileRefusesEveryFile) {
  dir.write("a.txt", sjLines({u8"{: begin-define-export(out.txt) :}", u8"x", u8"{: end :}"}));
  EXPECT_EQ(sbMain(form, {"a.txt", "missing.txt", "."}), BatchOutcome::Refused);
  EXPECT_EQ(memo(), u8s(u8"アイコンに定義ファイルをドラッグして下さい。\r\n"
                        u8"「missing.txt」が見つかりません。\r\n「.」はフォルダです。\r\n"));
  EXPECT_FALSE(dir.exists("out.txt"));
}

// The failing file comes first to show that the later ones still run, and `good.txt` given twice
// runs twice. The 35 used on the memo below counts Shift_JIS bytes: 16 two-byte characters, one
// space and CR LF.
TEST_F(Batch, EveryFileRunsWithItsStartAndElapsedTimeEvenAfterAFailure) {
  dir.write("bad.txt", sjLines({u8"{: import(none.txt) :}"}));
  dir.write("good.txt", sjLines({u8"{: begin-define-export(out.txt) :}", u8"x", u8"{: end :}"}));
  EXPECT_EQ(sbMain(form, {"bad.txt", "good.txt", "good.txt"}, options), BatchOutcome::Failed);
  const std::string done =
      u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
          u8"チェック処理の実行中 ．．．成功\r\nループ処理の実行中 ．．．成功\r\n"
          u8"インクルード処理の実行中 ．．．成功\r\nコンバート処理の実行中 ．．．成功\r\n"
          u8"エクスポート処理の実行中 ．．．成功\r\n完了しました。\r\n");
  const std::string elapsed = u8s(u8"以上の処理に要した時間はN秒です。\r\n\r\n");
  // `bad.txt` stops at its import stage, so it has no later stages and no completion line, but
  // still gets its elapsed time.
  EXPECT_EQ(withoutSeconds(memo()), u8s(u8"開始「") + cwd +
                                        u8s(u8"bad.txt」\r\nロード処理の実行中 ．．．成功\r\n"
                                            u8"インポート処理の実行中 ．．．失敗\r\n"
                                            u8"以下のインポートファイルが読み込めません。\r\n") +
                                        cwd + "none.txt\r\n" + elapsed + u8s(u8"開始「") + cwd +
                                        u8s(u8"good.txt」\r\n") + done + elapsed + u8s(u8"開始「") +
                                        cwd + u8s(u8"good.txt」\r\n") + done + elapsed +
                                        u8s(u8"3件中1件が失敗しました。\r\n"));
  // The first failure's line, where the window scrolls to.
  EXPECT_EQ(utf8(form.memo().substr(form.firstFailureLine(), 35)),
            u8s(u8"インポート処理の実行中 ．．．失敗\r\n"));
  EXPECT_EQ(lit(), 10);
  // One "x" after two runs of `good.txt`: the second export replaces the first instead of adding
  // to it.
  EXPECT_EQ(dir.read("out.txt"), "x\r\n");
  EXPECT_EQ(exitStatus(BatchOutcome::Failed), 1);
  EXPECT_EQ(exitStatus(BatchOutcome::Completed), 0);
}

}  // namespace
}  // namespace tesvindo::test
