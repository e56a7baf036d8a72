/*
 * Checks which pattern syntax the regular expression services accept and what each construct
 * matches, one byte at a time. The matching tests run a pattern through first(), which turns a
 * search into a single string, so a wrong offset and a wrong text fail the same comparison. Tables
 * cover the constructs by example, and loops over byte values check the dot, the class escapes and
 * case folding. The compile error tests call fnRegPos instead, because they need the message of
 * the ERegExpr it throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sjis.h"
#include "text/regexp.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;

// The first match as "offset:text", or "none".
std::string first(const std::string& pattern, const std::string& text, bool ignoreCase = false) {
  RegMatch m;
  if (!regSearch(pattern, text, false, ignoreCase, m)) return "none";
  return std::to_string(m.start[0]) + ":" + std::string(m.group(text, 0));
}

// The count of 1 gives byte(0) a length of one, so a zero byte is tested as real text and not as
// an empty string.
std::string byte(int b) { return std::string(1, static_cast<char>(b)); }

// "\xHH" for byte b: a pattern that names the byte whatever it is.
std::string escaped(int b) {
  // b must lie in 0 to 255, or the index leaves the digit table. For 0x5C the high half is 5 and
  // the low half 12, which gives "\x5C".
  static const char digits[] = "0123456789ABCDEF";
  return std::string("\\x") + digits[b >> 4] + digits[b & 15];
}

// In the compile error table text stays empty and expected holds the exception message instead of
// a first() result.
struct Case {
  std::string pattern;
  std::string text;
  std::string expected;
};

void expectAll(const std::vector<Case>& cases, bool ignoreCase = false) {
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.pattern) + " on " + hex(c.text));
    // A failed EXPECT_EQ does not stop the loop, so the remaining rows still run. The trace is in
    // hex because patterns and texts hold control bytes and parts of double-byte characters.
    EXPECT_EQ(first(c.pattern, c.text, ignoreCase), c.expected);
  }
}

// "\b" needs a word byte on exactly one side: in "cab ab" the "ab" at 1 follows "c", so the match
// is the one at 4. A back reference repeats the captured bytes, not the group's pattern.
TEST(Dialect, Escapes) {
  expectAll({
      {"\\{:", "a{:b", "1:{:"},
      {"\\(x\\)", "(x)", "0:(x)"},
      {"\\-exec\\-loop", "begin-exec-loop", "5:-exec-loop"},
      {"a\\.b", "axb a.b", "4:a.b"},
      {"\\\\", "a\\b", "1:\\"},
      {"\\t\\n\\r\\f", "x\t\n\r\f", "1:\t\n\r\f"},
      {"\\x41\\x{42}\\x{9}", "AB\t", "0:AB\t"},
      // A byte that reaches the engine as an escape ends before hex digits behind it.
      {",ABC", "x,AB,ABC", "4:,ABC"},
      {"[,]0F", "x,0,0F", "3:,0F"},
      // Letters without a meaning of their own stand for themselves.
      {"\\q\\Q\\E\\K\\z\\A\\G\\p\\R\\h\\v\\N\\g\\k\\X\\a\\e\\0", "qQEKzAGpRhvNgkXae0",
       "0:qQEKzAGpRhvNgkXae0"},
      {"\\bab\\b", "cab ab", "4:ab"},
      {"a\\Bb", "a b ab", "4:ab"},
      // 0x83 is no word byte, so a word begins at the trail byte 0x41 of "ア".
      {"\\bA", sj(u8"ア"), "1:A"},
      {"(a+)-\\1", "ab-aa-aa", "3:aa-aa"},
      {"(a)\\1", "ab", "none"},
  });
}

// "]" is a member when it comes directly after "[" or "[^", and "-" is one at either end or next
// to a class escape. "[[:alpha:]]" is therefore a class of "[", ":" and the letters a, l, p, h,
// followed by a literal "]", which is why "a]" matches and "x]" does not.
TEST(Dialect, BracketClasses) {
  expectAll({
      {"[\\t ]+", "a \t b", "1: \t "},
      {"[]a]+", "x]a]", "1:]a]"},
      {"[^]a]+", "]xy", "1:xy"},
      {"[a-c]+", "xabcd", "1:abc"},
      {"[a-]+", "xa-b", "1:a-"},
      {"[-a]+", "x-a", "1:-a"},
      {"[\\x41-\\x43]+", "ABCD", "0:ABC"},
      {"[\\t-\\r]+", "x\t\n\v\f\r ", "1:\t\n\v\f\r"},
      // "[" inside a class is a byte, never the start of "[:alpha:]".
      {"[[:alpha:]]", "x]", "none"},
      {"[[:alpha:]]", "a]", "0:a]"},
      {"[\\{]", "a{", "1:{"},
      {"[^\\{]+", "ab{", "0:ab"},
      {"[^\\s>]+", "<ab c>", "0:<ab"},
      {"[\\S]+", " ab ", "1:ab"},
      {"[\\d]+", "a12", "1:12"},
      {"[\\W]+", "ab-+c", "2:-+"},
      {"[a\\s-z]+", "q-z a", "1:-z a"},
      // A double-byte character in brackets is two separate members: 0x81 and "F".
      {"[" + sj(u8"：") + ":]", "xF", "1:F"},
  });
}

TEST(Dialect, RepetitionAndGroups) {
  expectAll({
      {"a*?b", "aab", "0:aab"},
      {"a+?", "aaa", "0:a"},
      {"a?", "a", "0:a"},
      {"a??", "a", "0:"},
      {"a??b", "ab", "0:ab"},
      {"a{2}", "aaa", "0:aa"},
      {"a{2,}", "aaaa", "0:aaaa"},
      {"a{1,2}", "aaa", "0:aa"},
      {"a{1,2}?", "aaa", "0:a"},
      {"a{0}b", "ab", "1:b"},
      // A "{" that starts no well-formed count is a byte.
      {"a{", "a{", "0:a{"},
      {"a{,2}", "a{,2}", "0:a{,2}"},
      {"a{x}", "a{x}", "0:a{x}"},
      {"a{1,x}", "a{1,x}", "0:a{1,x}"},
      {"a}]", "a}]", "0:a}]"},
      {"(?:ab)+", "ababx", "0:abab"},
      {"a(?=b)", "acab", "2:a"},
      {"a(?!b)", "abac", "2:a"},
      {"(?<=b)a", "aba", "2:a"},
      {"(?<!b)a", "baa", "2:a"},
      {"(a|)b", "b", "0:b"},
      {"([^\\t].*|$)", "", "0:"},
      {"(.*|$)", "ab", "0:ab"},
      {"a.b", "a\nb", "0:a\nb"},
      {"(a*)*b", "aab", "0:aab"},
  });
}

TEST(Dialect, InlineCaseModifiers) {
  expectAll({
      {"(?i)ab", "xAB", "1:AB"},
      {"a(?i:b)c", "aBc", "0:aBc"},
      {"a(?i:b)c", "aBC", "none"},
      {"(?i)a(?-i)b", "AB Ab", "3:Ab"},
  });
  // Here folding is on for the whole pattern and "(?-i" turns it off. "(?-i:a)b" on "AB ab"
  // rejects the "A" at 0 and matches at 3.
  expectAll({{"(?-i:a)b", "AB ab", "3:ab"}, {"(?-i)a", "A", "none"}}, true);
}

TEST(Dialect, SingleByteView) {
  // "\W" passes over a full-width space (0x81 0x40) but stops at the word byte 0x41 of "ア".
  const std::string pattern = "\\{:\\W*?begin";
  EXPECT_EQ(first(pattern, "{:" + sj(u8"　") + "begin"), "0:{:" + sj(u8"　") + "begin");
  EXPECT_EQ(first(pattern, "{:" + sj(u8"ア") + "begin"), "none");
  // A double-byte character in a pattern matches its bytes wherever they stand,
  // here across the boundary of two characters ("ア" 0x83 0x41, "ヂ" 0x83 0x61).
  const std::string straddling = "\x41\x83";
  EXPECT_EQ(first(straddling, sj(u8"アヂ")), "1:" + straddling);
}

TEST(Dialect, DotMatchesEveryByte) {
  // The range takes in NUL, CR, LF and the values above 0x7F. Comparing with the byte itself also
  // rejects an empty match.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(first("^.$", byte(b)), "0:" + byte(b));
  }
}

TEST(Dialect, ClassEscapesCoverExactlyTheirBytes) {
  struct ClassCase {
    std::string pattern;
    bool (*member)(int);
  };
  // These helpers are static so that the lambdas using them need no capture. A lambda with a
  // capture would not convert to the plain function pointer in ClassCase.
  static const auto space = [](int b) {
    // The vertical tab is not in the set, so byte 0x0B has to match "\S" and "[^\s]".
    return b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == '\f';
  };
  static const auto digit = [](int b) { return b >= '0' && b <= '9'; };
  static const auto word = [](int b) {
    return digit(b) || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
  };
  const std::vector<ClassCase> cases = {
      {"\\s", [](int b) { return space(b); }},   {"\\S", [](int b) { return !space(b); }},
      {"[\\s]", [](int b) { return space(b); }}, {"[^\\s]", [](int b) { return !space(b); }},
      {"\\d", [](int b) { return digit(b); }},   {"\\D", [](int b) { return !digit(b); }},
      {"\\w", [](int b) { return word(b); }},    {"\\W", [](int b) { return !word(b); }},
      {"[^\\W]", [](int b) { return word(b); }},
  };
  for (const auto& c : cases) {
    for (int b = 0; b < 256; ++b) {
      SCOPED_TRACE(c.pattern + " on byte " + std::to_string(b));
      EXPECT_EQ(first(c.pattern, byte(b)) != "none", c.member(b));
      // The same expectation with folding on: ignoring case must not add a byte to a class or drop
      // one from it.
      EXPECT_EQ(first(c.pattern, byte(b), true) != "none", c.member(b));
    }
  }
}

TEST(Dialect, IgnoreCaseFoldsOnlyAsciiLetters) {
  const auto fold = [](int b) {
    if (b >= 'a' && b <= 'z') return b - 32;
    if (b >= 'A' && b <= 'Z') return b + 32;
    return b;
  };
  for (int p = 1; p < 256; ++p) {
    const std::string literal = escaped(p);
    const std::string listed = "[" + literal + "]";
    const std::string refused = "[^" + literal + "]";
    for (int t = 1; t < 256; ++t) {
      // For the pattern byte "k" only 0x6B and 0x4B may match. Pairs such as 0xE0 and 0xC0, which
      // are one letter in two cases in Latin-1, must stay different.
      const bool same = t == p || t == fold(p);
      // The negated class has to match exactly when same is false, hence "==" in the third test.
      // With 255 by 255 pairs, only mismatches are reported.
      if (same != (first(literal, byte(t), true) != "none") ||
          same != (first(listed, byte(t), true) != "none") ||
          same == (first(refused, byte(t), true) != "none")) {
        ADD_FAILURE() << "pattern byte " << p << " against text byte " << t;
      }
    }
  }
}

TEST(Dialect, CompileErrorsNameCauseAndPosition) {
  // Fourteen groups of three bytes fill 42 bytes, so the fifteenth "(" stands at position 43.
  // Positions in the messages count bytes from 1.
  const std::string fourteen = "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)(m)(n)";
  const std::vector<Case> cases = {
      {"", "", "empty pattern (pos 1)"},
      {"(", "", "unmatched ( (pos 1)"},
      {"(a(b)", "", "unmatched ( (pos 1)"},
      {"a)", "", "unmatched ) (pos 2)"},
      {"[ab", "", "unmatched [ (pos 1)"},
      {"[]", "", "unmatched [ (pos 1)"},
      {"a" + sj(u8"ー") + "b", "", "unmatched [ (pos 3)"},
      {"ab\\", "", "trailing backslash (pos 3)"},
      {"[a\\", "", "trailing backslash (pos 3)"},
      {"*a", "", "nothing to repeat (pos 1)"},
      {"a|*", "", "nothing to repeat (pos 3)"},
      {"(+a)", "", "nothing to repeat (pos 2)"},
      {"(*UTF)a", "", "nothing to repeat (pos 2)"},
      {"^*", "", "nothing to repeat (pos 2)"},
      {"(?=a)*", "", "nothing to repeat (pos 6)"},
      {"(?i)?", "", "nothing to repeat (pos 5)"},
      {"{2}", "", "nothing to repeat (pos 1)"},
      {"a**", "", "quantifier follows a quantifier (pos 3)"},
      {"a*+", "", "quantifier follows a quantifier (pos 3)"},
      {"a?*", "", "quantifier follows a quantifier (pos 3)"},
      {"a???", "", "quantifier follows a quantifier (pos 4)"},
      {"a{2}{3}", "", "quantifier follows a quantifier (pos 5)"},
      {"(?P<n>a)", "", "unsupported (? construct (pos 1)"},
      {"(?s)a", "", "unsupported (? construct (pos 1)"},
      {"(?#x)a", "", "unsupported (? construct (pos 1)"},
      {fourteen + "(o)", "", "more than 14 groups (pos 43)"},
      {"\\x4g", "", "invalid \\x escape (pos 1)"},
      {"\\x{100}", "", "invalid \\x escape (pos 1)"},
      {"[z-a]", "", "invalid range in [...] (pos 2)"},
      {"a{3,2}", "", "invalid counted repetition (pos 2)"},
      {"a{70000}", "", "invalid counted repetition (pos 2)"},
      {"\\2(a)", "", "reference to a missing group (pos 1)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.pattern));
    try {
      fnRegPos(c.pattern, false, "abc", 0);
      // Reached only when no exception was thrown, meaning the pattern compiled. It records the
      // failure and lets the loop go on to the next pattern.
      ADD_FAILURE() << "compiled";
    } catch (const ERegExpr& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
  // Exactly fourteen groups is still within the limit.
  EXPECT_EQ(fnRegPos(fourteen, false, "abcdefghijklmn", 0), 0);
}

TEST(Dialect, EngineCompileErrorsBecomePatternErrors) {
  // PCRE2 itself refuses an unbounded look-behind; its wording is its own, the
  // position is the pattern's.
  try {
    fnRegPos("x(?<=a+)b", false, "ab", 0);
    FAIL() << "compiled";
  } catch (const ERegExpr& e) {
    const std::string message = e.what();
    // The expected suffix is 8 characters long. The assertion keeps the unsigned size() - 8 from
    // wrapping around and requires some wording in front of the position, here that of the "("
    // after "x".
    ASSERT_GT(message.size(), 8u);
    EXPECT_EQ(message.substr(message.size() - 8), " (pos 2)");
  }
}

}  // namespace
}  // namespace tesvindo
