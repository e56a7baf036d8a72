// End to end: the built program on the bundled example site, compared with the
// pages checked in under data/example_pages/.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "run_fixture.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

namespace fs = std::filesystem;

TEST(ExampleSite, ProgramWritesTheExpectedPages) {
  TempDir dir;
  fs::copy(fs::path(TESVINDO_SOURCE_DIR) / "examples" / "site", dir.path(),
           fs::copy_options::recursive);
  const std::string command = std::string("TESVINDO_UI=terminal '") + TESVINDO_EXE + "' '" +
                              dir.path() + "site.txt' > '" + dir.path() + "stdout.txt' 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(dir.path() + "stdout.txt");

  const fs::path expected = fs::path(TESVINDO_TEST_DATA) / "example_pages";
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(expected)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(utf8(readFile(dir.path() + "out/" + name)), utf8(readFile(entry.path().string())));
    ++compared;
  }
  EXPECT_EQ(compared, 4);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() + "out"), fs::directory_iterator{}),
            compared);
  // The memo, as the terminal shows it, then the files written.
  const auto written = [&](const std::string& page) {
    return u8s(u8"書き出し: ") + dir.path() + "out/" + page + "\n";
  };
  EXPECT_EQ(
      withoutSeconds(readFile(dir.path() + "stdout.txt")),
      u8s(u8"開始「") + dir.path() +
          u8s(u8"site.txt」\nロード処理の実行中 ．．．成功\nインポート処理の実行中 ．．．成功\n"
              u8"チェック処理の実行中 ．．．成功\nループ処理の実行中 ．．．成功\n"
              u8"インクルード処理の実行中 ．．．成功\nコンバート処理の実行中 ．．．成功\n"
              u8"エクスポート処理の実行中 ．．．成功\n完了しました。\n"
              u8"以上の処理に要した時間はN秒です。\n\n") +
          written("index.html") + written("menu.html") + written("about.html") +
          written("style.css") + "\n");
}

TEST(ExampleSite, ProgramRefusesABatchWithAMissingFile) {
  const std::string command =
      std::string("TESVINDO_UI=terminal '") + TESVINDO_EXE + "' /nonexistent/site.txt > /dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace tesvindo::test
