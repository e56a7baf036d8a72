// Table loops and the removal of table definitions.

#include <vector>

#include "run_fixture.h"

namespace tesvindo::test {
namespace {

using Lines = std::vector<std::u8string>;

// One definition file and the text left once the pipeline has run over it.
struct LoopCase {
  const char* name;
  Lines definition;
  Lines expected;  // the final text, as the log holds it
};

// Expected texts follow from a few rules. The row "1" has no second cell, so t.b becomes empty and
// gives [1|]; the empty line yields no copy, the line of two spaces does, and the cell "extra" has
// no column to go to. Column names act as patterns, so a.c also matches abc and a-c, while cells
// are inserted literally. In Shift-JIS, ア is 0x83 0x41 and ヂ is 0x83 0x61, which differ only as A
// and a do, and 表 ends in a backslash byte.
const LoopCase kCases[] = {
    {"one copy per row in row order",
     {u8"{: begin-define-table(t) :}", u8"名前\t値", u8"a\t1", u8"b\t2", u8"{: end :}", u8"",
      u8"{: begin-exec-loop(t) :}", u8"<{: loop(t.名前) :}={: loop(t.値) :}>", u8"{: end :}",
      u8"after"},
     {u8"<a=1>", u8"<b=2>", u8"after"}},
    {"alias names the table; the table's own name then stays",
     {u8"{: begin-define-table(t) :}", u8"k", u8"1", u8"{: end :}",
      u8"{: begin-exec-loop(t as r) :}", u8"{: loop(r.k) :}/{: loop(t.k) :}", u8"{: end :}"},
     {u8"1/{: loop(t.k) :}"}},
    {"short rows, blank lines and rows of spaces",
     {u8"{: begin-define-table(t) :}", u8"a\tb", u8"1", u8"", u8"  ", u8"3\t4\textra", u8"{: end :}",
      u8"{: begin-exec-loop(t) :}", u8"[{: loop(t.a) :}|{: loop(t.b) :}]", u8"{: end :}"},
     {u8"[1|]", u8"[  |]", u8"[3|4]"}},
    {"table without rows removes the loop",
     {u8"x", u8"{: begin-define-table(t) :}", u8"a", u8"{: end :}", u8"{: begin-exec-loop(t) :}",
      u8"{: loop(t.a) :}", u8"{: end :}", u8"y"},
     {u8"x", u8"y"}},
    {"table without any line has no rows",
     {u8"x", u8"{: begin-define-table(t) :}", u8"", u8"{: end :}", u8"{: begin-exec-loop(t) :}",
      u8"{: loop(t.a) :}", u8"{: end :}", u8"y"},
     {u8"x", u8"y"}},
    {"cells are inserted as written",
     {u8"{: begin-define-table(t) :}", u8"p", u8"C:\\dir\\表.txt", u8"$1 $& ${2} \\$", u8"{: end :}",
      u8"{: begin-exec-loop(t) :}", u8"<{: loop(t.p) :}>", u8"{: end :}"},
     {u8"<C:\\dir\\表.txt>", u8"<$1 $& ${2} \\$>"}},
    {"nested loops give the cross product",
     {u8"{: begin-define-table(t) :}", u8"n", u8"1", u8"2", u8"{: end :}",
      u8"{: begin-exec-loop(t as o) :}", u8"  {: begin-exec-loop(t as i) :}",
      u8"{: loop(o.n) :}{: loop(i.n) :}", u8"  {: end-exec-loop :}", u8"{: end-exec-loop :}"},
     {u8"11", u8"12", u8"21", u8"22"}},
    {"a dot in a column name matches any character",
     {u8"{: begin-define-table(t) :}", u8"a.c", u8"v", u8"{: end :}", u8"{: begin-exec-loop(t) :}",
      u8"{: loop(t.abc) :}{: loop(t.a-c) :}", u8"{: end :}"},
     {u8"vv"}},
    {"names whose trail bytes are pattern characters",
     {u8"{: begin-define-table(メニュー) :}", u8"ソース\t表示", u8"s\tv", u8"{: end :}",
      u8"{: begin-exec-loop(メニュー as 表) :}", u8"{: loop(表.ソース) :}{: loop(表.表示) :}",
      u8"{: end :}"},
     {u8"sv"}},
    {"a name differing only in a trail byte's letter case is another table",
     {u8"{: begin-define-table(ヂ) :}", u8"c", u8"wrong", u8"{: end :}",
      u8"{: begin-define-table(ア) :}", u8"c", u8"right", u8"{: end :}",
      u8"{: begin-exec-loop(ア) :}", u8"{: loop(ア.c) :}", u8"{: end :}"},
     {u8"right"}},
    {"half-width katakana in cells and body are widened",
     {u8"{: begin-define-table(t) :}", u8"c", u8"ｶﾞ", u8"{: end :}", u8"{: begin-exec-loop(t) :}",
      u8"ｱ{: loop(t.c) :}", u8"{: end :}"},
     {u8"アガ"}},
    {"references outside loops stay; tables are gone with their blank lines",
     {u8"{: begin-define-table(t) :}", u8"c", u8"1", u8"{: end :}", u8"", u8"", u8"{: loop(t.c) :}"},
     {u8"{: loop(t.c) :}"}},
};

// Takes WithParamInterface rather than TestWithParam because PipelineRun is already a test
// fixture, and a second ::testing::Test base would be ambiguous.
class LoopCases : public PipelineRun, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopCases, ExpandsToTheExpectedText) {
  const LoopCase& c = GetParam();
  // Stops on a failed run and prints the memo, so the log is compared only after a success.
  ASSERT_TRUE(run(c.definition)) << memo();
  // No case exports anything, so the result is read from the log. The expected lines pass through
  // Shift-JIS before they become UTF-8 again.
  EXPECT_EQ(output("tesvindo.log"), utf8(sjLines(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopCases, ::testing::ValuesIn(kCases), CaseName());

// Memo text up to the loop stage: three stages succeeded and the fourth is still without its
// result, which the test appends.
const std::string kLooping = u8s(
    u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
    u8"チェック処理の実行中 ．．．成功\r\nループ処理の実行中 ．．．");

// The table is looked up only when its loop is expanded, so the check stage still reports success.
// The message shows the table 表, not the alias x.
TEST_F(PipelineRun, MissingTableFailsNamingIt) {
  EXPECT_FALSE(run({u8"{: begin-exec-loop(表 as x) :}", u8"y", u8"{: end :}"}));
  EXPECT_EQ(memo(), kLooping + u8s(u8"失敗\r\n以下のテーブルが見つかりません。\r\n表\r\n"));
  EXPECT_EQ(lit(), 4);
}

}  // namespace
}  // namespace tesvindo::test
