/*
 * Checks how a pattern is classed by the way it must begin, and that searches using this class
 * lose nothing. PatternLead::Blanks stands for optional blanks before "{:", Opening for "{:" at
 * once, and None for patterns that may match without it or start with something else. A table
 * tests the classes, random texts compare searches with and without a lead, and the last test
 * covers very long and runaway matches.
 */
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

TEST(PatternLead, OnlyPatternsThatCannotDoWithoutTheOpeningHaveOne) {
  struct Case {
    std::string pattern;
    PatternLead lead;
  };
  // A "|" counts only where it splits the pattern around the opening. In "\[|\]" the brackets are
  // escaped, so it does split and the lead is None; in "[|]" it is a plain character of a class
  // and the lead stays Opening.
  const std::vector<Case> cases = {
      {R"(([\t ]*\{:\W*?begin\-exec\-loop\((.+?)\)\W*?:}\s*\n))", PatternLead::Blanks},
      {R"(([\t ]*\{:\W*?end(\-exec\-loop|\-define\-table|)\W*?:}\s*\n))", PatternLead::Blanks},
      {R"((\{: *?import\(([^\{]+?)\) *?:}))", PatternLead::Opening},
      {R"(\{: *?loop\(a\.b\) *?:})", PatternLead::Opening},
      {R"((?:(\{:x)))", PatternLead::Opening},
      // Alternatives or quantifiers that can do without the opening.
      {R"(\{: *?loop\(a|b\.c\) *?:})", PatternLead::None},
      {R"(([\t ]*\{:x|y))", PatternLead::None},
      {R"(([\t ]*\{:x)?y)", PatternLead::None},
      {R"((\{:x)*)", PatternLead::None},
      {R"((\{:x){0,1})", PatternLead::None},
      {R"(\{:?x)", PatternLead::None},
      {R"(\{*:x)", PatternLead::None},
      // Something else first.
      {R"((\r?\n([\t ]*\{): *import\(([^\{]+?)\) *:})\s*\n)", PatternLead::None},
      {R"( *\{:x)", PatternLead::None},
      {R"((?=\{:)\{:x)", PatternLead::None},
      {R"((?i:\{:x))", PatternLead::None},
      {R"(x\{:)", PatternLead::None},
      // Alternatives and quantifiers inside groups of their own are fine.
      {R"(\{:(a|b)*(c|)\[|\]:})", PatternLead::None},
      {R"(\{:(a|b)*(c|)[|]:})", PatternLead::Opening},
      {R"(([\t ]*\{:(a|(b|c))?:}))", PatternLead::Blanks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(leadOf(c.pattern), c.lead);
  }
}

// Searches of patterns with a lead try only the places before a "{:": they must find
// what a search trying every byte finds. "(?:)" in front takes the lead away.
TEST(PatternLead, SearchesFindWhatASearchOfEveryByteFinds) {
  const std::vector<std::string> patterns = {
      R"(([\t ]*\{:\W*?begin\-exec\-loop\((.+?)\)\W*?:}\s*\n))",
      R"(([\t ]*\{:\W*?end(\-exec\-loop|\-define\-table|)\W*?:}\s*\n))",
      R"((\{: *?import\(([^\{]+?)\) *?:}))",
      R"(([\t ]*\{:(a|(b|c))?:}))",
  };
  // Whole and broken parts of directives, so that texts hold near misses as well as matches. The
  // last two are double-byte characters whose second bytes equal an ASCII backslash and "@".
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
                                           "\x95\x5C",
                                           "\x81\x40"};
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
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
    // Offsets are compared only after a match.
    if (found) {
      ASSERT_EQ(led.start, plain.start);
      ASSERT_EQ(led.end, plain.end);
    }
    // "(?:)" captures nothing, so $1 names the same group in both patterns.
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
