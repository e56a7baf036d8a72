#include "text/pattern_lead.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/pattern_translate.h"
#include "text/regexp.h"

namespace tesvindo {
namespace {

// patternLead reads the translated PCRE text, so the dialect pattern has to pass through
// translatePattern first.
PatternLead leadOf(const std::string& dialect) {
  return patternLead(translatePattern(dialect, false).pcre);
}

TEST(PatternLead, OnlyPatternsThatCannotDoWithoutTheirLiteralHaveOne) {
  const PatternLead none, opening{"{:", false}, blanks{"{:", true};
  struct Case {
    std::string pattern;
    PatternLead lead;
  };
  const std::vector<Case> cases = {
      {R"(([\t ]*\{:\W*?begin\-exec\-loop\((.+?)\)\W*?:}\s*\n))", blanks},
      {R"(([\t ]*\{:\W*?end(\-exec\-loop|\-define\-table|)\W*?:}\s*\n))", blanks},
      {R"((\{: *?import\(([^\{]+?)\) *?:}))", opening},
      {R"(\{: *?loop\(a\.b\) *?:})", opening},
      {R"((?:(\{:x)))", opening},
      // Any signs, as far as they go: letters, which case folding may change, end them.
      {R"(<\?php)", PatternLead{"<?", false}},
      {R"(\(\{\-a)", PatternLead{"({-", false}},
      // A quantifier takes its byte out of the literal.
      {R"(\{:?x)", PatternLead{"{", false}},
      // Alternatives or quantifiers that can do without the literal.
      {R"(\{: *?loop\(a|b\.c\) *?:})", none},
      {R"(([\t ]*\{:x|y))", none},
      {R"(([\t ]*\{:x)?y)", none},
      {R"((\{:x)*)", none},
      {R"((\{:x){0,1})", none},
      {R"(\{*:x)", none},
      // Something else first.
      {R"((\r?\n([\t ]*\{): *import\(([^\{]+?)\) *:})\s*\n)", none},
      {R"( *\{:x)", none},
      {R"((?=\{:)\{:x)", none},
      {R"((?i:\{:x))", none},
      {R"(x\{:)", none},
      // Alternatives and quantifiers inside groups of their own are fine.
      {R"(\{:(a|b)*(c|)\[|\]:})", none},
      {R"(\{:(a|b)*(c|)[|]:})", opening},
      {R"(([\t ]*\{:(a|(b|c))?:}))", blanks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    const PatternLead lead = leadOf(c.pattern);
    EXPECT_EQ(lead.literal, c.lead.literal);
    EXPECT_EQ(lead.blanks, c.lead.blanks);
  }
}

// Searches of patterns with a lead try only the places before their literal: they must find
// what a search trying every byte finds. "(?:)" in front takes the lead away.
TEST(PatternLead, SearchesFindWhatASearchOfEveryByteFinds) {
  const std::vector<std::string> patterns = {
      R"(([\t ]*\{:\W*?begin\-exec\-loop\((.+?)\)\W*?:}\s*\n))",
      R"(([\t ]*\{:\W*?end(\-exec\-loop|\-define\-table|)\W*?:}\s*\n))",
      R"((\{: *?import\(([^\{]+?)\) *?:}))",
      R"(([\t ]*\{:(a|(b|c))?:}))",
      R"(\(\{\-a)",
  };
  const std::vector<std::string> pieces = {"{:",
                                           "{",
                                           ":",
                                           ":}",
                                           " ",
                                           "\t",
                                           "\r\n",
                                           "\n",
                                           "begin-exec-loop(",
                                           "BEGIN-exec-loop(",
                                           "end",
                                           "-exec-loop",
                                           "-define-table",
                                           "import(",
                                           ")",
                                           "a",
                                           "b",
                                           "({-a",
                                           "\x95\x5C",
                                           "\x81\x40"};
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 40);
    for (int k = 0; k < count; ++k) text += pieces[random() % pieces.size()];
    const std::string& pattern = patterns[random() % patterns.size()];
    const bool ignoreCase = random() % 2 == 0;
    SCOPED_TRACE(pattern + " in [" + text + "]");
    RegMatch led, plain;
    const bool found = regSearch(pattern, text, false, ignoreCase, led);
    ASSERT_EQ(found, regSearch("(?:)" + pattern, text, false, ignoreCase, plain));
    if (found) {
      ASSERT_EQ(led.start, plain.start);
      ASSERT_EQ(led.end, plain.end);
    }
    ASSERT_EQ(fnRegReplace(text, pattern, "<$1>", true, ignoreCase),
              fnRegReplace(text, "(?:)" + pattern, "<$1>", true, ignoreCase));
  }
}

// A try that needs more steps than a try may take is left to the ordinary search, which
// still finds the match, and still stops a runaway.
TEST(PatternLead, LongMatchesAndRunawaysAreLeftToTheOrdinarySearch) {
  const std::string argument(1 << 20, 'x');
  const std::string text = "a {: begin-exec-loop(q\n{: begin-exec-loop(" + argument + ") :}\r\nz";
  const std::string pattern = R"(([\t ]*\{:\W*?begin\-exec\-loop\((.+?)\)\W*?:}\s*\n))";
  // The first "(q" has no ")" of its own, so the lazy group runs on over the line break and the
  // second begin, through about a million "x", to the first ")" followed by ":}" and a line end.
  EXPECT_EQ(fnRegMatch(pattern, text, 0, 1, false, false), "q\n{: begin-exec-loop(" + argument);
  // Forty "a" can be split into "a" and "aa" in more than 165 million ways, and each fails at the
  // "c". The "b" after it keeps a matcher from giving up early because a needed letter is absent.
  EXPECT_THROW(fnRegPos(R"(\{:(a|aa)*b)", false, "{:" + std::string(40, 'a') + "cb", 0), ERegExpr);
}

}  // namespace
}  // namespace tesvindo
