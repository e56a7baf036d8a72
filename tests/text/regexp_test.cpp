/*
 * Runs the search, replace and group-reading services on small tables and on texts of several
 * megabytes. The tables fix how matches are counted, where empty matches and line anchors fall,
 * and what an absent match or group returns. Later tests provoke pattern errors and match limits,
 * then call a service again to show that a failed call leaves nothing behind that changes the next
 * result.
 */
#include "text/regexp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;

// The last argument picks the match, counted from 0, and the result is its byte offset. "abcb" has
// "b" at 1 and 3, so asking for match 2 gives -1.
TEST(RegPos, CountsMatchesFromZero) {
  EXPECT_EQ(fnRegPos("b", false, "abcb", 0), 1);
  EXPECT_EQ(fnRegPos("b", false, "abcb", 1), 3);
  EXPECT_EQ(fnRegPos("b", false, "abcb", 2), -1);
  EXPECT_EQ(fnRegPos("B", true, "abcb", 0), 1);
  EXPECT_EQ(fnRegPos("B", false, "abcb", 0), -1);
}

TEST(RegPos, EmptyTextHoldsOnlyAnEmptyMatchAtZero) {
  EXPECT_EQ(fnRegPos("^", false, "", 0), 0);
  EXPECT_EQ(fnRegPos("x*", false, "", 0), 0);
  // The empty match at 0 is counted once. The search must move on from it, and an empty text has
  // no further position.
  EXPECT_EQ(fnRegPos("x*", false, "", 1), -1);
  EXPECT_EQ(fnRegPos("a", false, "", 0), -1);
}

struct ReplaceCase {
  std::string text;
  std::string pattern;
  std::string tmpl;
  bool multiLine;
  std::string expected;
};

TEST(RegReplace, EnumeratesMatchesWithoutOverlap) {
  // A non-empty match resumes the search at its end; an empty one lets the next byte be copied
  // first. For "x*" on "xa", "x" is replaced, then the empty match at 1, then "a" is copied and
  // the empty match at the end is replaced, giving "--a-".
  const std::vector<ReplaceCase> cases = {
      {"abc", "x*", "-", false, "-a-b-c-"},
      // An empty match may begin where the previous match ended.
      {"xa", "x*", "-", false, "--a-"},
      {"", "^|\n", "T", false, "T"},
      {"a\nb", "^|\n", "T", false, "TaTb"},
      // The empty match at 0 comes first; the next search starts past the LF.
      {"\nb", "^|\n", "T", false, "T\nb"},
      {"a\r\nb\r\n", "\r?\n$", "", false, "a\r\nb"},
      {"a\r\n\r\n", "\r?\n$", "", false, "a\r\n"},
      {"a\r\nb", "\r?\n$", "", false, "a\r\nb"},
      {"aaa", "a", "b", false, "bbb"},
      {"abc", "x", "y", false, "abc"},
      // Later searches see the bytes before their start: no "^" at offset 1.
      {"aa", "^a", "x", false, "xa"},
      {"a\nab", "^a", "x", true, "x\nxb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.text) + " / " + c.pattern);
    EXPECT_EQ(fnRegReplace(c.text, c.pattern, c.tmpl, c.multiLine, false), c.expected);
  }
}

// Every place where "^" or "$" matches, marked with "|".
TEST(RegReplace, AnchorsWithAndWithoutMultiLine) {
  // CR LF is one line end with no anchor inside it, while a lone CR or LF is a line end too, so
  // "\n\r" has anchors at 0, 1 and 2. Without multiLine "$" holds only at the very end, not before
  // a final line break.
  const std::vector<ReplaceCase> cases = {
      {"a\r\nb\rc\nd", "^", "|", true, "|a\r\n|b\r|c\n|d"},
      {"a\r\nb\rc\nd", "$", "|", true, "a|\r\nb|\rc|\nd|"},
      {"a\r\nb\rc\nd", "^", "|", false, "|a\r\nb\rc\nd"},
      {"a\r\nb\rc\nd", "$", "|", false, "a\r\nb\rc\nd|"},
      {"a\n", "^", "|", true, "|a\n|"},
      {"a\n", "$", "|", true, "a|\n|"},
      {"a\r", "^", "|", true, "|a\r|"},
      {"a\r", "$", "|", true, "a|\r|"},
      {"\r\n", "^", "|", true, "|\r\n|"},
      {"\r\n", "$", "|", true, "|\r\n|"},
      {"\n\r", "^", "|", true, "|\n|\r|"},
      {"\n\r", "$", "|", true, "|\n|\r|"},
      {"a\r\n", "$", "|", false, "a\r\n|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.text) + " / " + c.pattern + (c.multiLine ? " m" : ""));
    EXPECT_EQ(fnRegReplace(c.text, c.pattern, c.tmpl, c.multiLine, false), c.expected);
  }
}

// n picks the match and k the group, both from 0, so k = 0 is the first parenthesis and not the
// whole match.
struct GroupCase {
  std::string pattern;
  std::string text;
  int n;
  int k;
  bool multiLine;
  std::string expected;
};

TEST(RegMatch, ReadsOneGroupOfTheNthMatch) {
  // In "tbl as t" the lazy first group grows until the rest of the pattern reaches the end: k = 0
  // gives "tbl", k = 2 gives "t". A missing match, an unset group and a k beyond the last group
  // all return an empty string, so the caller cannot tell them apart.
  const std::vector<GroupCase> cases = {
      {"^(.+?)$", "ab\r\ncd", 0, 0, true, "ab"},
      {"^(.+?)$", "ab\r\ncd", 0, 0, false, "ab\r\ncd"},
      // No line starts between CR and LF.
      {"^(.)", "a\r\nb", 1, 0, true, "b"},
      {"^(.+?)( as (.+?))?$", "tbl as t", 0, 0, true, "tbl"},
      {"^(.+?)( as (.+?))?$", "tbl as t", 0, 2, true, "t"},
      {"^(.+?)( as (.+?))?$", "tbl", 0, 0, true, "tbl"},
      {"^(.+?)( as (.+?))?$", "tbl", 0, 2, true, ""},
      {"(x*)y", "y", 0, 0, true, ""},
      {"(x)|y", "y", 0, 0, true, ""},
      {"(a)", "a", 0, 5, true, ""},
      {"(a|ab)", "ab", 0, 0, true, "a"},
      {"<(.+?)>", "<a><b>", 0, 0, true, "a"},
      {"<(.+)>", "<a><b>", 0, 0, true, "a><b"},
      {"(\\d+)", "a1b22c333", 2, 0, true, "333"},
      {"(\\d+)", "a1b22c333", 3, 0, true, ""},
      {"((a)(b))", "ab", 0, 2, true, "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " on " + hex(c.text));
    EXPECT_EQ(fnRegMatch(c.pattern, c.text, c.n, c.k, c.multiLine, false), c.expected);
  }
}

TEST(RegMatch, FourteenGroupsAreReadable) {
  const std::string pattern = "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)";
  EXPECT_EQ(fnRegMatch(pattern, "abcdefghijklmn", 0, 13, false, false), "n");
  // "$14" is read as group 14, not as group 1 followed by "4".
  EXPECT_EQ(fnRegReplace("abcdefghijklmn", pattern, "$14$13${12}$1", false, false), "nmla");
}

TEST(RegSearch, ReportsEveryGroupSpan) {
  RegMatch m;
  ASSERT_TRUE(regSearch("x(a)|y(b)", "zyb", false, false, m));
  EXPECT_EQ(m.start[0], 1);
  EXPECT_EQ(m.end[0], 3);
  // The match took the second branch, so group 1 is unset and starts at -1. Index 3, beyond the
  // pattern's last group, reads the same way.
  EXPECT_EQ(m.start[1], -1);
  EXPECT_EQ(m.start[2], 2);
  EXPECT_EQ(m.end[2], 3);
  EXPECT_EQ(m.start[3], -1);
  EXPECT_EQ(m.group("zyb", 2), "b");
  EXPECT_EQ(m.group("zyb", 1), "");
  EXPECT_FALSE(regSearch("q", "zyb", false, false, m));
}

TEST(CaseFolding, FoldsAsciiLettersByteByByte) {
  EXPECT_EQ(fnRegPos("begin", true, "xBEGIN", 0), 1);
  EXPECT_EQ(fnRegPos("begin", true, "Begin", 0), 0);
  EXPECT_EQ(fnRegPos("begin", false, "Begin", 0), -1);
  // The trail byte 0x41 of "ア" folds like the letter A, so "ヂ" (0x83 0x61) matches.
  EXPECT_EQ(fnRegPos(sj(u8"ア"), true, sj(u8"ヂ"), 0), 0);
  EXPECT_EQ(fnRegPos(sj(u8"ア"), false, sj(u8"ヂ"), 0), -1);
  // These full-width letters differ in their trail bytes, 0x60 and 0x81. Neither is an ASCII
  // letter, so folding does not bring them together.
  EXPECT_EQ(fnRegPos(sj(u8"Ａ"), true, sj(u8"ａ"), 0), -1);
}

TEST(PatternErrors, ReachTheCallerAndLeaveTheServicesUsable) {
  // The trail byte of "ー" (0x81 0x5B) opens a bracket class that is never closed.
  const std::string pattern = "(" + sj(u8"メニュー") + ")";
  EXPECT_THROW(fnRegPos(pattern, true, "x", 0), ERegExpr);
  EXPECT_THROW(fnRegMatch("(", "x", 0, 0, true, false), ERegExpr);
  // An empty pattern is an error in itself, even though it could match nothing anywhere.
  EXPECT_THROW(fnRegReplace("x", "", "y", false, false), ERegExpr);
  EXPECT_EQ(fnRegPos("x", false, "ax", 0), 1);
}

TEST(MatchLimits, CatastrophicBacktrackingThrowsAndTheNextCallWorks) {
  // Forty letters split into ones and twos in more than 165 million ways, and "c" stops each of
  // them short of "b". "a*b" has no such choice and finds the "b" at 41.
  const std::string text = std::string(40, 'a') + "cb";
  try {
    fnRegPos("(a|aa)*b", false, text, 0);
    FAIL() << "no error";
  } catch (const ERegExpr& e) {
    EXPECT_EQ(std::string(e.what()), "match limit exceeded (too many backtracking steps)");
  }
  EXPECT_EQ(fnRegPos("a*b", false, text, 0), 41);
}

TEST(MatchLimits, BacktrackingMemoryIsBounded) {
  // Every repetition of the group keeps a backtracking point.
  const std::string text = std::string(8 * 1024 * 1024, 'a') + "c";
  // The pattern would match the whole text, so the error can only come from the memory its
  // backtracking needs. "a*c" repeats a single byte without a group and gets through the same
  // text.
  try {
    fnRegPos("(.|\\n)*c", false, text, 0);
    FAIL() << "no error";
  } catch (const ERegExpr& e) {
    EXPECT_EQ(std::string(e.what()), "match limit exceeded (backtracking needs too much memory)");
  }
  EXPECT_EQ(fnRegPos("a*c", false, text, 0), 0);
}

TEST(MatchLimits, LazyRepetitionRunsOverMegabytes) {
  const std::string inner(8 * 1024 * 1024, 'x');
  const std::string text = "a{:" + inner + ":}b";
  const std::string found = fnRegMatch("\\{:(.+?):}", text, 0, 0, false, false);
  EXPECT_EQ(found.size(), inner.size());
  // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 8 MiB.
  EXPECT_TRUE(found == inner);
  EXPECT_EQ(fnRegMatch("^(.+?)( as (.+?))?$", inner + " as t", 0, 2, true, false), "t");
}

TEST(PatternCache, ModifiersAndEvictionNeverChangeResults) {
  const std::string text = "a\nA";
  // The four calls differ only in their flags, so a compiled pattern reused under the wrong flags
  // would show: only multi-line with ignored case also replaces the "A" after the LF. The 200
  // other patterns run in between, and the second round must give the same results.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(fnRegReplace(text, "^a", "x", false, false), "x\nA");
    EXPECT_EQ(fnRegReplace(text, "^a", "x", false, true), "x\nA");
    EXPECT_EQ(fnRegReplace(text, "^a", "x", true, false), "x\nA");
    EXPECT_EQ(fnRegReplace(text, "^a", "x", true, true), "x\nx");
    for (int i = 0; i < 200; ++i) {
      const std::string digits = std::to_string(i);
      ASSERT_EQ(fnRegPos(digits, false, "x" + digits, 0), 1);
    }
  }
}

}  // namespace
}  // namespace tesvindo
