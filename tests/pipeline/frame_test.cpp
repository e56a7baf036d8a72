// The run of one definition file: stage reports, lamps, the log and failures that
// end a run or do not.

#include <filesystem>

#include "run_fixture.h"

namespace tesvindo::test {
namespace {

TEST_F(PipelineRun, FileWithoutDirectivesPassesEveryStage) {
  ASSERT_TRUE(run({u8"本文", u8"\t二行目"}));
  EXPECT_EQ(memo(), kMemoDone);
  // A complete run lights ten lamps. A run that fails stops at a lower number that depends on the
  // stage, such as 1 for load, 2 for import and 3 for the check.
  EXPECT_EQ(lit(), 10);
  EXPECT_EQ(dir.read("tesvindo.log"), sjLines({u8"本文", u8"\t二行目"}));
  EXPECT_EQ(form.timerInterval(), 1000);
  EXPECT_EQ(form.countdown(), 10);
}

TEST_F(PipelineRun, MissingDefinitionFileFailsAtLoad) {
  // No file: the load asks the embedded texts, and this binary carries none.
  const std::string path = dir.path() + "none.txt";
  EXPECT_FALSE(fnMorvaneText(path, form, options()));
  EXPECT_EQ(memo(), u8s(u8"ロード処理の実行中 ．．．失敗\r\nfiles リソースが見つかりません\r\n"));
  EXPECT_EQ(lit(), 1);
  EXPECT_FALSE(dir.exists("tesvindo.log"));
}

TEST_F(PipelineRun, FailureLeavesTheLampsOfItsStage) {
  EXPECT_FALSE(run({u8"a", u8"{: import(gone.txt) :}"}));
  EXPECT_EQ(memo(), u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．失敗\r\n"
                        u8"以下のインポートファイルが読み込めません。\r\n") +
                        dir.path() + "gone.txt\r\n");
  EXPECT_EQ(lit(), 2);
  // The log is first written during the check stage, so a run that fails in load or import leaves
  // none.
  EXPECT_FALSE(dir.exists("tesvindo.log"));
}

TEST_F(PipelineRun, UnwritableLogIsReportedAndTheRunGoesOn) {
  // A directory in the log's place makes writing the log fail while everything else in the folder
  // stays writable.
  std::filesystem::create_directory(dir.path() + "tesvindo.log");
  EXPECT_TRUE(run({u8"{: begin-define-export(out.txt) :}", u8"x", u8"{: end :}"}));
  // The log is written twice, in the check stage and again in the export stage, so the failure
  // notice appears twice. Both stages still end in success and the export below is written.
  EXPECT_EQ(memo(),
            u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
                u8"チェック処理の実行中 ．．．ログ出力失敗 ．．．成功\r\n"
                u8"ループ処理の実行中 ．．．成功\r\n"
                u8"インクルード処理の実行中 ．．．成功\r\nコンバート処理の実行中 ．．．成功\r\n"
                u8"エクスポート処理の実行中 ．．．ログ出力失敗 ．．．成功\r\n完了しました。\r\n"));
  EXPECT_EQ(dir.read("out.txt"), "x\r\n");
}

// A log of megabytes is written while the export stage goes on: it holds the text as the
// stage found it, and its failure is told at the export stage's line as a small log's is.
TEST_F(PipelineRun, LargeLogIsWrittenWhileTheExportsAreAndToldAsASmallOne) {
  const std::string body((std::size_t{3} << 20) / 2, 'x');  // over a megabyte
  const std::string text =
      sjLines({u8"{: begin-define-export(out.txt) :}"}) + body + "\r\n" +
      sjLines({u8"{: end :}", u8"{: begin-define-export(two.txt) :}", u8"y", u8"{: end :}"});
  const std::string done =
      u8s(u8"ループ処理の実行中 ．．．成功\r\n"
          u8"インクルード処理の実行中 ．．．成功\r\nコンバート処理の実行中 ．．．成功\r\n");
  ASSERT_TRUE(runBytes(text));
  EXPECT_EQ(dir.read("tesvindo.log"), text);
  EXPECT_EQ(dir.read("out.txt"), body + "\r\n");

  std::filesystem::remove(dir.path() + "tesvindo.log");
  std::filesystem::create_directory(dir.path() + "tesvindo.log");
  form = FormModel();
  EXPECT_TRUE(runBytes(text));
  EXPECT_EQ(memo(), u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
                        u8"チェック処理の実行中 ．．．ログ出力失敗 ．．．成功\r\n") +
                        done +
                        u8s(u8"エクスポート処理の実行中 ．．．ログ出力失敗 ．．．成功\r\n"
                            u8"完了しました。\r\n"));
  EXPECT_EQ(dir.read("two.txt"), "y\r\n");
}

// The loop's name goes unescaped into the pattern that looks for its table, so "a(b" leaves a
// parenthesis open. The structure check accepts the line; the loop stage is the one that fails,
// quoting the pattern and the engine's message.
TEST_F(PipelineRun, NameThatIsNoPatternFailsTheFileNamingThePattern) {
  EXPECT_FALSE(run({u8"{: begin-exec-loop(a(b) :}", u8"x", u8"{: end :}"}));
  EXPECT_EQ(memo(), kMemoLooping +
                        u8s(u8"失敗\r\n以下のパターンが処理できません。\r\n"
                            u8"([＼t ]*＼{:＼W*?begin＼-define＼-table＼(a(b＼)＼W*?:}＼s*＼n)\r\n"
                            u8"unmatched ( (pos 1)\r\n"));
  EXPECT_EQ(lit(), 4);
}

TEST_F(PipelineRun, MatchThatHitsTheEngineLimitFailsTheFile) {
  // The loop name (a|aa)*b acts as a pattern on this table name. Sixty letters a can be split into
  // pieces of one and two in about 2.5 trillion ways, and with no b after them each split fails,
  // so the engine reaches its step limit. That must be reported as an error and not be taken for a
  // table that was not found.
  const std::u8string as(60, u8'a');
  EXPECT_FALSE(run({u8"{: begin-define-table(" + as + u8") :}", u8"c", u8"{: end :}",
                    u8"{: begin-exec-loop((a|aa)*b) :}", u8"x", u8"{: end :}"}));
  EXPECT_EQ(memo(),
            kMemoLooping +
                u8s(u8"失敗\r\n以下のパターンが処理できません。\r\n"
                    u8"([＼t ]*＼{:＼W*?begin＼-define＼-table＼((a|aa)*b＼)＼W*?:}＼s*＼n)\r\n"
                    u8"match limit exceeded (too many backtracking steps)\r\n"));
}

}  // namespace
}  // namespace tesvindo::test
