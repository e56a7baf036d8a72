// Import expansion: line and inline forms, indentation, paths and failures.

#include <utility>
#include <vector>

#include "run_fixture.h"

namespace tesvindo::test {
namespace {

using Lines = std::vector<std::u8string>;

// One row: the files to create, the definition that imports them and the text that must result.
struct ImportCase {
  const char* name;
  // Paths are relative to the definition file's directory, and may contain subdirectories.
  std::vector<std::pair<const char*, Lines>> files;
  Lines definition;
  Lines expected;  // the working text after the run, as the log holds it
};

// In line form the directive's indentation goes before each imported line, blank ones included,
// and what follows the directive goes after the last: tab, directive, two spaces turn x, blank, z
// into "\tx", "\t" and "\tz  ". Inline, only the directive is replaced, so later lines keep their
// own indentation. The file's final line break is dropped in both forms. A nested import is
// written sub/b.txt even inside sub/a.txt. Widening affects imported text alone: the definition's
// own ｱ stays, while ｶﾞ from the file becomes the single character ガ.
const ImportCase kCases[] = {
    {"line form indented by spaces",
     {{"p.txt", {u8"x", u8"y", u8"z"}}},
     {u8"A", u8"  {: import(p.txt) :}", u8"B"},
     {u8"A", u8"  x", u8"  y", u8"  z", u8"B"}},
    {"line form indented by a tab, blank lines indented too",
     {{"p.txt", {u8"x", u8"", u8"z"}}},
     {u8"A", u8"\t{: import(p.txt) :}  ", u8"B"},
     {u8"A", u8"\tx", u8"\t", u8"\tz  ", u8"B"}},
    {"inline with text around a one-line file",
     {{"one.txt", {u8"中身"}}},
     {u8"A", u8"前{: import(one.txt) :}後"},
     {u8"A", u8"前中身後"}},
    {"inline with a file of several lines",
     {{"p.txt", {u8"x", u8"  y", u8"z"}}},
     {u8"A", u8"a{: import(p.txt) :}b"},
     {u8"A", u8"ax", u8"  y", u8"zb"}},
    {"empty file in line form leaves the indentation",
     {{"e.txt", {}}},
     {u8"A", u8"  {: import(e.txt) :}", u8"B"},
     {u8"A", u8"  ", u8"B"}},
    {"empty file inline is removed",
     {{"e.txt", {}}},
     {u8"A", u8"a{: import(e.txt) :}b"},
     {u8"A", u8"ab"}},
    {"directive on the first line, no blanks inside the braces",
     {{"one.txt", {u8"X"}}},
     {u8"{:import(one.txt):}", u8"B"},
     {u8"X", u8"B"}},
    {"a tab after {: or an upper-case keyword is no directive",
     {{"one.txt", {u8"X"}}},
     {u8"{:\timport(one.txt) :}", u8"{: IMPORT(one.txt) :}"},
     {u8"{:\timport(one.txt) :}", u8"{: IMPORT(one.txt) :}"}},
    {"identical directives are replaced together",
     {{"one.txt", {u8"X"}}},
     {u8"A", u8"{: import(one.txt) :}-{: import(one.txt) :}"},
     {u8"A", u8"X-X"}},
    {"nested imports are relative to the definition file's directory",
     {{"sub/a.txt", {u8"a1", u8"  {: import(sub/b.txt) :}"}}, {"sub/b.txt", {u8"b1"}}},
     {u8"A", u8"{: import(sub/a.txt) :}"},
     {u8"A", u8"a1", u8"  b1"}},
    {"a backslash separates directories",
     {{"sub/b.txt", {u8"b1"}}},
     {u8"A", u8"{: import(sub\\b.txt) :}"},
     {u8"A", u8"b1"}},
    {"half-width katakana of imported text are widened",
     {{"k.txt", {u8"ｱｲｶﾞ"}}},
     {u8"ｱ", u8"{: import(k.txt) :}"},
     {u8"ｱ", u8"アイガ"}},
};

class ImportCases : public PipelineRun, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportCases, ExpandsToTheExpectedText) {
  const ImportCase& c = GetParam();
  // The files must exist before the run, because the import stage reads them while expanding the
  // directives.
  for (const auto& [path, lines] : c.files) file(path, lines);
  ASSERT_TRUE(run(c.definition)) << memo();
  // The log holds the working text, so it shows the result of the expansion directly; none of
  // these definitions has an export.
  EXPECT_EQ(output("tesvindo.log"), utf8(sjLines(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Import, ImportCases, ::testing::ValuesIn(kCases),
                         CaseName());

TEST_F(PipelineRun, ImportOfADirectoryFails) {
  // Creating a file below d makes d a directory, so the path exists but cannot be read as a file.
  file("d/x.txt", {u8"x"});
  EXPECT_FALSE(run({u8"A", u8"{: import(d) :}"}));
  // The message shows the full path, with the definition file's directory put before the name in
  // the directive.
  EXPECT_NE(memo().find(u8s(u8"以下のインポートファイルが読み込めません。\r\n") + dir.path() + "d\r\n"),
            std::string::npos)
      << memo();
}

// The definition imports a.txt, which imports b.txt, which imports a.txt again. The memo names the
// file that is met a second time, a.txt, and not b.txt, which holds the directive.
TEST_F(PipelineRun, ImportCycleFailsNamingThePath) {
  file("a.txt", {u8"a", u8"{: import(b.txt) :}"});
  file("b.txt", {u8"b", u8"  {: import(a.txt) :}"});
  EXPECT_FALSE(run({u8"A", u8"{: import(a.txt) :}"}));
  EXPECT_EQ(memo(), u8s(u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．失敗\r\n"
                        u8"以下のインポートファイルが循環しています。\r\n") +
                        dir.path() + "a.txt\r\n");
}

// The definition file itself counts as the start of the import chain, so importing it is a cycle
// at the first step, before any other file is involved.
TEST_F(PipelineRun, DefinitionFileImportingItselfFails) {
  EXPECT_FALSE(run({u8"A", u8"{: import(def.txt) :}"}));
  EXPECT_NE(memo().find(u8s(u8"以下のインポートファイルが循環しています。\r\n") + definition + "\r\n"),
            std::string::npos)
      << memo();
}

// Only a file that is still being expanded counts as a cycle, not one that was imported earlier.
// leaf.txt is used three times: twice in mid.txt, giving LL, and once directly after the bar,
// giving LL|L. Remembering all files seen so far would wrongly reject this.
TEST_F(PipelineRun, FileImportedTwiceWithoutCycleIsFine) {
  file("leaf.txt", {u8"L"});
  file("mid.txt", {u8"{: import(leaf.txt) :}{: import(leaf.txt) :}"});
  ASSERT_TRUE(run({u8"A", u8"{: import(mid.txt) :}|{: import(leaf.txt) :}"})) << memo();
  EXPECT_EQ(output("tesvindo.log"), utf8(sjLines({u8"A", u8"LL|L"})));
}

}  // namespace
}  // namespace tesvindo::test
