// Inputs at the edges of size, depth and repetition: each ends with the right outcome.

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "pipeline/expansion.h"
#include "run_fixture.h"

namespace tesvindo::test {
namespace {

TEST_F(PipelineRun, DeeplyNestedLoopsExpand) {
  constexpr int kDepth = 200;
  std::vector<std::u8string> lines = {u8"{: begin-define-table(t) :}", u8"a", u8"1", u8"{: end :}",
                                      u8"{: begin-define-export(out.txt) :}"};
  std::u8string references;
  for (int i = 0; i < kDepth; ++i) {
    const std::string alias = std::to_string(i);
    const std::u8string a(alias.begin(), alias.end());
    lines.push_back(u8"{: begin-exec-loop(t as a" + a + u8") :}");
    references += u8"{: loop(a" + a + u8".a) :}";
  }
  lines.push_back(references);
  for (int i = 0; i < kDepth; ++i) lines.push_back(u8"{: end-exec-loop :}");
  lines.push_back(u8"{: end :}");
  ASSERT_TRUE(run(lines)) << memo();
  EXPECT_EQ(dir.read("out.txt"), std::string(kDepth, '1') + "\r\n");
}

// Sizes a large legitimate site reaches: no count of replacements may stop them.
TEST_F(PipelineRun, MillionRowTableLoopsIntoOnePage) {
  constexpr int kRows = 1000000;
  std::string def = "{: begin-define-table(t) :}\r\nn\r\n";
  for (int i = 0; i < kRows; ++i) def += std::to_string(i) + "\r\n";
  def +=
      "{: end :}\r\n{: begin-define-export(list.txt) :}\r\n"
      "{: begin-exec-loop(t as r) :}\r\n<li>{: loop(r.n) :}</li>\r\n{: end :}\r\n{: end :}\r\n";
  ASSERT_TRUE(runBytes(def)) << memo();
  const std::string list = dir.read("list.txt");
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), kRows);
  EXPECT_EQ(list.substr(0, 24), "<li>0</li>\r\n<li>1</li>\r\n");
  EXPECT_EQ(list.substr(list.size() - 17), "<li>999999</li>\r\n");
}

TEST_F(PipelineRun, TwoHundredThousandPagesAreExported) {
  if (underWine()) {
    GTEST_SKIP() << "Wine finds each new name by reading the whole folder: 200,000 files in "
                    "one folder would take hours";
  }
  constexpr int kPages = 200000;
  std::string def = "{: begin-define-table(t) :}\r\nn\r\n";
  for (int i = 0; i < kPages; ++i) def += std::to_string(i) + "\r\n";
  def +=
      "{: end :}\r\n{: begin-exec-loop(t as r) :}\r\n"
      "{: begin-define-export(p/{: loop(r.n) :}.txt) :}\r\n{: loop(r.n) :}\r\n{: end :}\r\n"
      "{: end :}\r\n";
  ASSERT_TRUE(runBytes(def)) << memo();
  for (const int page : {0, 1, 99999, kPages - 1}) {
    EXPECT_EQ(dir.read("p/" + std::to_string(page) + ".txt"), std::to_string(page) + "\r\n");
  }
  const auto files = std::distance(std::filesystem::directory_iterator(dir.path() + "/p"),
                                   std::filesystem::directory_iterator());
  EXPECT_EQ(files, kPages);
}

TEST_F(PipelineRun, BlockTheReplaceAllCannotRemoveFailsInsteadOfLoopingForever) {
  // ボ is 0x83 0x7B: its trail byte is "{", so the pattern finds a table definition
  // that starts inside the character, which the replace-all rightly never touches.
  EXPECT_FALSE(run({u8"ボ: begin-define-table(x) :}", u8"a", u8"{: end :}"}));
  EXPECT_EQ(memo(), kMemoLooping + u8s(u8"失敗\r\n以下の展開が終わりません。\r\n"
                                       u8"{: begin-define-table(x) :}\r\n"));
}

// Runaways that grow by rebuilding themselves, found by fuzzing: each fails in its
// stage with the runaway message, before its text takes the memory it asks for.
TEST_F(PipelineRun, RunawaysFailBeforeTheirGrowthIsSpent) {
  struct Case {
    const char* what;
    std::string definition;
    std::vector<std::pair<std::string, std::string>> files;
    std::u8string stage, shown;
  };
  // Components each including the one before twice: 2^23 copies of the first.
  std::string doubling = "{: begin-define-component(c0) :}\r\nxxxxxxxxxx\r\n{: end :}\r\n";
  for (int i = 1; i < 24; ++i) {
    const std::string c = "c" + std::to_string(i), before = "c" + std::to_string(i - 1);
    doubling += "{: begin-define-component(" + c + ") :}\r\n{: include(" + before +
                ") :}{: include(" + before + ") :}\r\n{: end :}\r\n";
  }
  doubling += "{: begin-define-export(o.txt) :}\r\n{: include(c23) :}\r\n{: end :}\r\n";
  // Imports that make a 16 MB loop body, looped over 300 rows.
  std::string rows = "{: begin-define-table(t) :}\r\nn\r\n";
  for (int i = 0; i < 300; ++i) rows += std::to_string(i) + "\r\n";
  rows +=
      "{: end :}\r\n{: begin-define-export(o.txt) :}\r\n{: begin-exec-loop(t as r) :}\r\n"
      "{: import(c.txt) :}\r\n{: end :}\r\n{: end :}\r\n";
  std::string a;
  for (int i = 0; i < 100; ++i) a += std::string(78, 'x') + "\r\n";
  std::string b, c;
  for (int i = 0; i < 40; ++i) b += "{: import(a.txt) :}\r\n";
  for (int i = 0; i < 50; ++i) c += "{: import(b.txt) :}\r\n";
  const std::vector<Case> cases = {
      {"a loop inside the definition of its own table",
       "{: begin-define-table(t) :}\r\nc\r\n{:begin-exec-loop(t as b):}\r\n}{: loop(b.c) :}\r\n"
       "{: end :}\n{: end :}",
       {},
       u8"ループ処理の実行中 ．．．失敗",
       u8"{:begin-exec-loop(t as b):}"},
      {"a loop whose rows put its own lines back into its table",
       "{: begin-define-table(t) :}\r\nn\r\nx{: begin-exec-loop(t as i) :}\r\n{: loop(i.n) :}\r\n"
       "{: end-exec-loop :}\r\n{: end :}\r\n",
       {},
       u8"ループ処理の実行中 ．．．失敗",
       u8"{: begin-exec-loop(t as i) :}"},
      {"a loop whose rows would take gigabytes",
       rows,
       {{"a.txt", a}, {"b.txt", b}, {"c.txt", c}},
       u8"ループ処理の実行中 ．．．失敗",
       u8"{: begin-exec-loop(t as r) :}"},
      {"includes doubling 23 times",
       doubling,
       {},
       u8"インクルード処理の実行中 ．．．失敗",
       u8"{: include(c21) :}"},
  };
  for (const auto& c : cases) {
    for (const auto& [name, bytes] : c.files) dir.write(name, bytes);
    EXPECT_FALSE(runBytes(c.definition)) << c.what;
    const std::string text = memo();
    EXPECT_NE(
        text.find(utf8(sj(c.stage)) + "\r\n以下の展開が終わりません。\r\n" + utf8(sj(c.shown))),
        std::string::npos)
        << c.what << "\n"
        << text;
    EXPECT_FALSE(dir.exists("o.txt")) << c.what;
  }
}

// Ten thousand nested blocks: found in one linear scan each, unwrapped level by level
// until the stage's work bound stops the quadratic rewriting with the runaway message.
TEST_F(PipelineRun, TenThousandNestedBlocksFailWithTheRunawayMessage) {
  constexpr int kDepth = 10000;
  std::string def = "{: begin-define-export(o.txt) :}\r\n";
  for (int i = 0; i < kDepth; ++i) def += "{: begin-exec-convert(ja2xhtml) :}\r\n";
  def += "abc\r\n";
  for (int i = 0; i < kDepth; ++i) def += "{: end :}\r\n";
  def += "{: end :}\r\n";
  EXPECT_FALSE(runBytes(def));
  EXPECT_NE(memo().find(u8s(u8"コンバート処理の実行中 ．．．失敗\r\n以下の展開が終わりません。\r\n"
                            u8"{: begin-exec-convert(ja2xhtml) :}\r\n")),
            std::string::npos)
      << memo();
  EXPECT_FALSE(dir.exists("o.txt"));
}

// A column name that backtracks heavily, though within each search's limit, at every
// one of a thousand replacements: the run's pattern work is bounded, not each search.
TEST_F(PipelineRun, BacktrackingAcrossManySearchesFails) {
  std::string def = "{: begin-define-table(t) :}\r\nc|(a*)*b\r\n";
  for (int i = 0; i < 20; ++i) def += std::to_string(i) + "\r\n";
  def += "{: end :}\r\n{: begin-define-export(o.txt) :}\r\n{: begin-exec-loop(t as r) :}\r\n";
  for (int i = 0; i < 50; ++i) def += std::string(21, 'a') + "Xab) :}\r\n";
  def += "{: end :}\r\n{: end :}\r\n";
  EXPECT_FALSE(runBytes(def));
  EXPECT_NE(memo().find(u8s(u8"ループ処理の実行中 ．．．失敗\r\n以下のパターンが処理できません。")),
            std::string::npos)
      << memo();
  EXPECT_NE(memo().find("match limit exceeded (too many backtracking steps)"), std::string::npos);
  EXPECT_FALSE(dir.exists("o.txt"));
}

// Ten thousand imports replaced one by one, then fifty thousand identical ones replaced
// at once: the line of the definition file after them is still named exactly.
TEST_F(PipelineRun, StructureErrorAfterManyImportsNamesItsLine) {
  constexpr int kDistinct = 10000, kSame = 50000;
  std::string text = "top\r\n";
  for (int k = 0; k < kDistinct; ++k) {
    const std::string name = "p" + std::to_string(k) + ".txt";
    dir.write(name, "<p>" + std::to_string(k) + "</p>\r\n");
    text += "{: import(" + name + ") :}\r\n";
  }
  dir.write("same.txt", "s1\r\ns2\r\n");
  for (int k = 0; k < kSame; ++k) text += "{: import(same.txt) :}\r\n";
  text += "{: end :}\r\n";
  EXPECT_FALSE(runBytes(text));
  EXPECT_EQ(memo(),
            u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
                u8"チェック処理の実行中 ．．．失敗\r\n以下のendに対応するbeginがありません。\r\n"
                u8"ログファイルの") +
                std::to_string(1 + kDistinct + 2 * kSame + 1) + u8s(u8"行目 > {: end :}\r\n（") +
                definition + u8s(u8" の") + std::to_string(1 + kDistinct + kSame + 1) +
                u8s(u8"行目）\r\n"));
}

std::string runaway(std::u8string_view shown) {
  return sj(u8"失敗\\n以下の展開が終わりません。\\n") + sj(shown) + "\\n";
}

TEST(ExpansionBudget, StopsAtItsBoundsLeavingTheText) {
  std::string text = "ab";
  ExpansionBudget bytes(100, 6);
  EXPECT_EQ(bytes.replace(text, "a", "aa"), std::nullopt);
  EXPECT_EQ(text, "aab");
  EXPECT_EQ(bytes.replace(text, "b", "bbbbb"), runaway(u8"b"));
  EXPECT_EQ(text, "aab");

  ExpansionBudget count(2);
  EXPECT_EQ(count.replace(text, "a", "c"), std::nullopt);
  EXPECT_EQ(count.replace(text, "b", "d"), std::nullopt);
  EXPECT_EQ(count.replace(text, "c", "e"), runaway(u8"c"));
  EXPECT_EQ(text, "ccd");

  ExpansionBudget unchanged;
  EXPECT_EQ(unchanged.replace(text, "x", "y"), runaway(u8"x"));
}

// The bytes a stage builds are bounded by its largest text: rebuilding a small text
// again and again runs out of work long before the text outgrows its bound.
TEST(ExpansionBudget, StopsWorkOutOfProportionToTheText) {
  ExpansionBudget budget(kNoExpansionLimit, kMaxTextBytes, 1000);
  const std::size_t text = 1 << 20;  // what each replacement rebuilds and leaves
  std::size_t rebuilt = 0;
  while (!budget.count(text, "x", text)) rebuilt += text;
  EXPECT_EQ(rebuilt, kWorkGrowth * text + kWorkAllowance);
  // A text that grows with what is built keeps its room.
  ExpansionBudget growing(kNoExpansionLimit, std::size_t{1} << 40, 1000);
  for (std::size_t size = text; size < (std::size_t{1} << 33); size += text) {
    ASSERT_EQ(growing.count(size, "x", text), std::nullopt) << size;
  }
}

TEST(ExpansionBudget, NamesTheFirstLineOfWhatItFoundCut) {
  std::string text = "ab";
  ExpansionBudget budget;
  EXPECT_EQ(budget.replace(text, "\r\n\t{: include(a) :}\r\nmore", "x"),
            runaway(u8"\t{: include(a) :}"));
  const std::u8string long_line = std::u8string(99, u8'x') + u8"表示";
  EXPECT_EQ(budget.replace(text, sj(long_line), "x"), runaway(std::u8string(99, u8'x') + u8"..."));
}

}  // namespace
}  // namespace tesvindo::test
