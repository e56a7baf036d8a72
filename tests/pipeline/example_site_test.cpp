// End to end: the built program on the bundled example site, compared with the
// pages checked in under data/example_pages/.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "run_fixture.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

namespace fs = std::filesystem;

TEST(ExampleSite, ProgramWritesTheExpectedPages) {
  TempDir dir;
  const fs::path site = fs::path(TESVINDO_SOURCE_DIR) / "examples" / "site";
  // The site's sources only: the pages an earlier run of the example wrote into its
  // out/ folder would be left unchanged, not written.
  for (const auto& entry : fs::recursive_directory_iterator(site)) {
    const fs::path relative = fs::relative(entry.path(), site);
    if (entry.is_regular_file() && *relative.begin() != "out") {
      dir.write(pathBytes(relative), readFile(pathBytes(entry.path())));
    }
  }
  Spawn spawn;
  spawn.program = TESVINDO_EXE;
  spawn.arguments = {dir.path() + "site.txt"};
  spawn.environment = {"TESVINDO_UI=terminal"};
  spawn.outPath = dir.path() + "stdout.txt";
  spawn.errPath = dir.path() + "stderr.txt";
  EXPECT_EQ(runAndWait(spawn), 0) << readFile(dir.path() + "stdout.txt");
  EXPECT_EQ(readFile(dir.path() + "stderr.txt"), "");

  const fs::path expected = fs::path(TESVINDO_TEST_DATA) / "example_pages";
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(expected)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(utf8(readFile(dir.path() + "out/" + name)), utf8(readFile(entry.path().string())));
    ++compared;
  }
  EXPECT_EQ(compared, 7);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() + "out"), fs::directory_iterator{}),
            compared);
  // One page per row of the table of teas, each linked from the menu, each linking back.
  const std::string menu = readFile(dir.path() + "out/menu.html");
  const std::regex link("href=\"(tea-[a-z]+\\.html)\"");
  int teas = 0;
  for (std::sregex_iterator it(menu.begin(), menu.end(), link), end; it != end; ++it, ++teas) {
    const std::string page = dir.path() + "out/" + (*it)[1].str();
    SCOPED_TRACE(page);
    ASSERT_TRUE(fs::is_regular_file(fsPath(page)));
    EXPECT_NE(readFile(page).find("href=\"menu.html\""), std::string::npos);
  }
  EXPECT_EQ(teas, 3);
  // The memo, as the terminal shows it, then the file's counts and the batch's closing
  // line, which names the log beside the program.
  const std::string log =
      pathBytes(fs::canonical(fsPath(TESVINDO_EXE)).parent_path()) + "/tesvindo.log";
  EXPECT_EQ(
      withoutSeconds(slashed(readFile(dir.path() + "stdout.txt"))),
      u8s(u8"開始「") + dir.path() +
          u8s(u8"site.txt」\nロード処理の実行中 ．．．成功\nインポート処理の実行中 ．．．成功\n"
              u8"チェック処理の実行中 ．．．成功\nループ処理の実行中 ．．．成功\n"
              u8"インクルード処理の実行中 ．．．成功\nコンバート処理の実行中 ．．．成功\n"
              u8"エクスポート処理の実行中 ．．．成功\n完了しました。\n"
              u8"以上の処理に要した時間はN秒です。\n\n"
              u8"書き出し: 7件、変更なし: 0件、警告: 0件\n\n"
              u8"定義ファイル: 1件、書き出し: 7件、変更なし: 0件、警告: 0件、失敗: 0件、"
              u8"所要時間: N秒、ログファイル: ") +
          log + "\n");
}

// A definition file that does not exist gives exit status 2, which a caller can tell from the 0 of
// a successful run.
TEST(ExampleSite, ProgramRefusesABatchWithAMissingFile) {
  Spawn spawn;
  spawn.program = TESVINDO_EXE;
  spawn.arguments = {"/nonexistent/site.txt"};
  spawn.environment = {"TESVINDO_UI=terminal"};
  EXPECT_EQ(runAndWait(spawn), 2);
}

}  // namespace
}  // namespace tesvindo::test
