// Conversion blocks and export.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run_fixture.h"
#include "ui/form_model.h"

namespace tesvindo::test {
namespace {

using Lines = std::vector<std::u8string>;

// The memo up to the export stage's line, which is left open: six stages have succeeded and the
// seventh has no outcome yet. A failing test appends the outcome, the message and the full path of
// the file that could not be written.
const std::string kExporting =
    u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
        u8"チェック処理の実行中 ．．．成功\r\nループ処理の実行中 ．．．成功\r\n"
        u8"インクルード処理の実行中 ．．．成功\r\nコンバート処理の実行中 ．．．成功\r\n"
        u8"エクスポート処理の実行中 ．．．");

// The directive lines around the conversion block are indented, and they must vanish whole: the
// page goes from "<body>" straight to "<p>", with no stray spaces or blank line. "rest" stands
// between the two exports, so it reaches neither file and shows only in the log. The second export
// is closed by the short "{: end :}".
TEST_F(PipelineRun, ExportsEveryBlockConvertedAndRemovesIt) {
  ASSERT_TRUE(run({u8"{: begin-define-export(out/a.html) :}", u8"<body>",
                   u8"  {: begin-exec-convert(ja2xhtml) :}", u8"｜本文",
                   u8"  {: end-exec-convert :}", u8"</body>", u8"{: end-define-export :}", u8"",
                   u8"rest", u8"{: begin-define-export(b.txt) :}", u8"ｶﾅ", u8"{: end :}"}))
      << memo();
  EXPECT_EQ(memo(), kMemoDone);
  EXPECT_EQ(output("out/a.html"),
            utf8(sjLines({u8"<body>", u8"<p>", u8"本文<br />", u8"</p>", u8"</body>"})));
  // Text outside conversion blocks keeps its half-width katakana.
  EXPECT_EQ(output("b.txt"), utf8(sjLines({u8"ｶﾅ"})));
  // The log holds the final text with its export blocks.
  EXPECT_EQ(output("tesvindo.log"),
            utf8(sjLines({u8"{: begin-define-export(out/a.html) :}", u8"<body>", u8"<p>",
                          u8"本文<br />", u8"</p>", u8"</body>", u8"{: end-define-export :}", u8"",
                          u8"rest", u8"{: begin-define-export(b.txt) :}", u8"ｶﾅ", u8"{: end :}"})));
}

// Each export writes its file whole and appends nothing, so of "first" and "second" only the later
// body is left. A block without lines still creates its file, with zero bytes.
TEST_F(PipelineRun, SamePathTwiceKeepsTheLastBodyAndEmptyBodyGivesEmptyFile) {
  ASSERT_TRUE(run({u8"{: begin-define-export(x.txt) :}", u8"first", u8"{: end :}",
                   u8"{: begin-define-export(x.txt) :}", u8"second", u8"{: end :}",
                   u8"{: begin-define-export(empty.txt) :}", u8"{: end :}"}));
  EXPECT_EQ(dir.read("x.txt"), "second\r\n");
  EXPECT_TRUE(dir.exists("empty.txt"));
  EXPECT_EQ(dir.read("empty.txt"), "");
}

// The id is matched with its case: "ja2xhtml" converts in the test above, "JA2XHTML" is unknown.
// The run stops at the convert stage, so the memo has no export line and 8 lamps are lit, against
// 10 after a full run.
TEST_F(PipelineRun, UnknownConvertIdFailsQuotingIt) {
  EXPECT_FALSE(run({u8"{: begin-exec-convert(JA2XHTML) :}", u8"x", u8"{: end :}"}));
  EXPECT_EQ(memo(),
            u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
                u8"チェック処理の実行中 ．．．成功\r\nループ処理の実行中 ．．．成功\r\n"
                u8"インクルード処理の実行中 ．．．成功\r\nコンバート処理の実行中 ．．．失敗\r\n"
                u8"以下のコンバートIDが不明です。\r\nJA2XHTML\r\n"));
  EXPECT_EQ(lit(), 8);
}

// "blocked" is a plain file, so no directory of that name can be made for blocked/x.txt.
TEST_F(PipelineRun, UnwritableExportFailsAfterEarlierFilesAndTheLog) {
  dir.write("blocked", "a file where a directory is needed");
  EXPECT_FALSE(run({u8"{: begin-define-export(first.txt) :}", u8"1", u8"{: end :}",
                    u8"{: begin-define-export(blocked/x.txt) :}", u8"2", u8"{: end :}"}));
  EXPECT_EQ(memo(), kExporting + u8s(u8"失敗\r\n以下のエクスポートファイルが書き込めません。\r\n") +
                        dir.path() + "blocked/x.txt\r\n");
  EXPECT_EQ(dir.read("first.txt"), "1\r\n");
  // The log holds the text with both blocks, the failed one too, although the run ended in
  // failure.
  EXPECT_EQ(dir.read("tesvindo.log"),
            sjLines({u8"{: begin-define-export(first.txt) :}", u8"1", u8"{: end :}",
                     u8"{: begin-define-export(blocked/x.txt) :}", u8"2", u8"{: end :}"}));
}

// The new body is shorter than the old one on purpose: 5 bytes over 17. Writing in place without
// cutting the file would leave "new\r\nld old old\r\n".
TEST_F(PipelineRun, ExportReplacesAnExistingFileWhole) {
  dir.write("x.txt", "old old old old\r\n");
  ASSERT_TRUE(run({u8"{: begin-define-export(x.txt) :}", u8"new", u8"{: end :}"}));
  EXPECT_EQ(dir.read("x.txt"), "new\r\n");
}

// Records the export files a run reports, in order.
class ExportedFiles : public FormView {
 public:
  void show(FormModel&) override {}
  void processMessages(FormModel&) override {}
  void pause(int) override {}
  // Separators are brought to one form, so that a path compares equal to dir.path() plus a name
  // written with "/".
  void exported(std::string_view path) override { paths.push_back(slashed(path)); }
  std::vector<std::string> paths;
};

TEST_F(PipelineRun, ExportsAreReportedInTextOrderAndEachWriteOfOnePathCounts) {
  ExportedFiles exported;
  // The view must be set before the run, as the reports come while the exports are written.
  form.setView(&exported);
  ASSERT_TRUE(run({u8"{: begin-define-export(a.txt) :}", u8"1", u8"{: end :}",
                   u8"{: begin-define-export(sub/b.txt) :}", u8"2", u8"{: end :}",
                   u8"{: begin-define-export(a.txt) :}", u8"3", u8"{: end :}"}))
      << memo();
  // Three reports for two files: a.txt is told once for each block that writes it, and the second
  // write is not moved up beside the first.
  EXPECT_EQ(exported.paths,
            (std::vector<std::string>{dir.path() + "a.txt", dir.path() + "sub/b.txt",
                                      dir.path() + "a.txt"}));
  EXPECT_EQ(dir.read("a.txt"), "3\r\n");
  EXPECT_EQ(dir.read("sub/b.txt"), "2\r\n");
}

TEST_F(PipelineRun, ExportOntoADirectoryFailsAfterTheEarlierFilesAndWritesNoLaterOne) {
  ExportedFiles exported;
  form.setView(&exported);
  // Writing the inner file makes "d" a directory, and one that is not empty, so the export named
  // "d" cannot take its place.
  dir.write("d/inner.txt", "inner");
  dir.write("third.txt", "old");
  EXPECT_FALSE(run({u8"{: begin-define-export(first.txt) :}", u8"1", u8"{: end :}",
                    u8"{: begin-define-export(d) :}", u8"2", u8"{: end :}",
                    u8"{: begin-define-export(third.txt) :}", u8"3", u8"{: end :}",
                    u8"{: begin-define-export(later/x.txt) :}", u8"4", u8"{: end :}"}));
  EXPECT_EQ(memo(), kExporting + u8s(u8"失敗\r\n以下のエクスポートファイルが書き込めません。\r\n") +
                        dir.path() + "d\r\n");
  // The failed export is not reported; a path is told only for a file that was written.
  EXPECT_EQ(exported.paths, std::vector<std::string>{dir.path() + "first.txt"});
  EXPECT_EQ(dir.read("first.txt"), "1\r\n");
  EXPECT_EQ(dir.read("third.txt"), "old");
  // Nothing else: no temporary file, no directory of a later export.
  std::vector<std::string> names;
  // The listing does not descend, so inner.txt is absent from it, but a "later" directory made
  // ahead of its export would show.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // The order in which a directory is listed is unspecified, so the names are sorted before they
  // are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"d", "def.txt", "first.txt", "tesvindo.log", "third.txt"}));
}

// A read-only export ends the stage as an unwritable one does: the exports before it
// are written and reported, it and the later ones keep what they held.
TEST_F(PipelineRun, ReadOnlyExportFailsAfterTheEarlierFilesAndStaysAsItWas) {
  ExportedFiles exported;
  form.setView(&exported);
  dir.write("later.txt", "old");
  // Asserted, because with a writable ro.txt the run would succeed and the test would say nothing
  // about protected files.
  ASSERT_TRUE(setReadOnly(dir.write("ro.txt", "protected\r\n"), true));
  EXPECT_FALSE(run({u8"{: begin-define-export(first.txt) :}", u8"1", u8"{: end :}",
                    u8"{: begin-define-export(ro.txt) :}", u8"2", u8"{: end :}",
                    u8"{: begin-define-export(later.txt) :}", u8"3", u8"{: end :}"}));
  EXPECT_EQ(memo(), kExporting + u8s(u8"失敗\r\n以下のエクスポートファイルが書き込めません。\r\n") +
                        dir.path() + "ro.txt\r\n");
  EXPECT_EQ(exported.paths, std::vector<std::string>{dir.path() + "first.txt"});
  EXPECT_EQ(dir.read("first.txt"), "1\r\n");
  EXPECT_EQ(dir.read("ro.txt"), "protected\r\n");
  // The attribute is checked besides the content: a run that lifted the protection to try the
  // write, then failed, would leave the text intact but not the file's state.
  EXPECT_TRUE(isReadOnly(dir.path() + "ro.txt"));
  EXPECT_EQ(dir.read("later.txt"), "old");
  // Windows removes no read-only file: the folder goes with the test.
  setReadOnly(dir.path() + "ro.txt", false);
}

}  // namespace
}  // namespace tesvindo::test
