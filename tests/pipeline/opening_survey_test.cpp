// The survey of a text's openings against the patterns it stands for: whenever an
// import or include pattern or a begin pattern finds something in a text, the survey
// of that text must say the text may hold it; and a text without such directives must
// be known to hold none, so that the stages are skipped.

#include "pipeline/fast/opening_survey.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/lines.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "text/regexp.h"

namespace tesvindo::test {
namespace {

// Directives and their pieces in several letter cases, with the non-word bytes and
// blanks that may stand between an opening and its keyword, and a double-byte
// character whose trail byte is "{" (0x81 0x7B).
const std::vector<std::string> kPieces = {"{: import(a) :}",
                                          "{: include(b) :}",
                                          "{:include(c):}",
                                          "{:  import(",
                                          "{:",
                                          "{",
                                          ":}",
                                          "{: begin-exec-loop(t) :}",
                                          "{:BEGIN-Define-Table(t):}",
                                          "{: -- begin-define-component(c) :}",
                                          "{:\r\nbegin-exec-convert(ja2xhtml) :}",
                                          "{: begin-define-export(o) :}",
                                          "{: end :}",
                                          "begin-exec-loop(",
                                          "include(",
                                          "import(",
                                          "{: Import(a) :}",
                                          "{:\t include(a) :}",
                                          "\x81{",
                                          "\x81{:",
                                          "\x82\xA0",
                                          "x",
                                          "_",
                                          " ",
                                          "\t",
                                          "\r\n",
                                          "\n",
                                          "-",
                                          "(",
                                          ")"};

std::string randomText(std::mt19937& random, int pieces) {
  std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
  std::string text;
  for (int k = 0; k < pieces; ++k) text += kPieces[pick(random)];
  return text;
}

bool found(std::string_view pattern, std::string_view text, bool ignoreCase) {
  RegMatch match;
  return regSearch(pattern, text, !ignoreCase, ignoreCase, match);
}

void expectSurveyCovers(const std::string& text) {
  SCOPED_TRACE(text);
  const OpeningSurvey survey(text);
  for (const auto& [keyword, line, inline_] :
       {std::tuple{"import", ptnImportLine, ptnImportInline},
        std::tuple{"include", ptnIncludeLine, ptnIncludeInline}}) {
    if (found(line, text, false) || found(inline_, text, false)) {
      EXPECT_TRUE(survey.mayHoldDirective(keyword)) << keyword;
    }
  }
  const std::string anyName(ptnAnyName);
  for (const auto& [keyword, pattern] :
       {std::pair{"begin-exec-loop", std::string(ptnBeginExecLoop)},
        std::pair{"begin-exec-convert", std::string(ptnBeginExecConvert)},
        std::pair{"begin-define-export", std::string(ptnBeginDefineExport)},
        std::pair{"begin-define-table", replaceAll(ptnBeginDefineTable, "%1%", anyName)},
        std::pair{"begin-define-component", replaceAll(ptnBeginDefineComponent, "%1%", anyName)}}) {
    if (found(pattern, text, true) || found(pattern, text, false)) {
      EXPECT_TRUE(survey.mayHoldBeginLine(keyword)) << keyword;
    }
  }
}

TEST(OpeningSurvey, SaysMayHoldWheneverAPatternFindsItsDirective) {
  std::mt19937 random(20261229);
  for (int round = 0; round < 4000; ++round) expectSurveyCovers(randomText(random, 1 + round % 24));
}

TEST(OpeningSurvey, ReadsEachFormOfTheDirectives) {
  expectSurveyCovers("x\r\n\t{:   import(parts/a.txt)   :}\r\nx\r\n");
  expectSurveyCovers("a{: include(c) :}b\r\n");
  expectSurveyCovers("\t{:\x81\x9A\r\n-- BeGiN-ExEc-LoOp(items as r) -- :}\r\n");
  expectSurveyCovers("{:{:{: begin-define-component(c) :}\r\n");
  const OpeningSurvey survey("{:{:{: begin-define-component(c) :}\r\n{: import(a) :}\r\n");
  EXPECT_TRUE(survey.mayHoldBeginLine("begin-define-component"));
  EXPECT_TRUE(survey.mayHoldDirective("import"));
  EXPECT_FALSE(survey.mayHoldDirective("include"));
  EXPECT_FALSE(survey.mayHoldBeginLine("begin-exec-loop"));
}

TEST(OpeningSurvey, TakesTheLinesThatHoldAnOpeningAsASearchForItFindsThem) {
  std::mt19937 random(20270104);
  for (int round = 0; round < 4000; ++round) {
    std::string text = randomText(random, 1 + round % 24);
    // Lone CRs, and a zero byte, which ends the text for the line rules.
    if (round % 3 == 0) text.insert(random() % (text.size() + 1), "\r");
    if (round % 5 == 0) text.insert(random() % (text.size() + 1), std::string(1, '\0'));
    SCOPED_TRACE(text);
    const std::vector<std::string_view> want = linesHolding(text, kOpening);
    const std::vector<std::string_view> got = OpeningSurvey(text).directiveLines();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(got[k].data(), want[k].data()) << k;
      EXPECT_EQ(got[k].size(), want[k].size()) << k;
    }
  }
}

TEST(OpeningSurvey, KnowsATextWithoutTheDirectivesHoldsNone) {
  // Keywords without an opening, or an opening without its keyword right after.
  const std::string text =
      "import(a) include(b) begin-exec-loop(t)\r\n{: x import(a) :}\r\n{:\timport(a) :}\r\n"
      "{: Include(b) :}\r\n{: a begin-define-table(t) :}\r\n{: end-define-table :}\r\n"
      "\x81{: include(a) :}\x81{\r\n";
  const OpeningSurvey survey(text);
  EXPECT_FALSE(survey.mayHoldDirective("import"));
  EXPECT_FALSE(survey.mayHoldBeginLine("begin-exec-loop"));
  EXPECT_FALSE(survey.mayHoldBeginLine("begin-define-table"));
  EXPECT_FALSE(survey.mayHoldBeginLine("begin-exec-convert"));
  // A trail byte "{" still opens for the patterns, which work on bytes.
  EXPECT_TRUE(survey.mayHoldDirective("include"));
  const OpeningSurvey empty("");
  EXPECT_FALSE(empty.mayHoldDirective("include"));
  EXPECT_FALSE(empty.mayHoldBeginLine("begin-define-export"));
}

}  // namespace
}  // namespace tesvindo::test
