#include "text/replace_sjis.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sjis.h"
#include "text/regexp.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;
using test::utf8;

struct Case {
  const char8_t* text;
  const char8_t* pattern;
  const char8_t* tmpl;
  const char8_t* expected;
};

TEST(ReplaceSJis, JapaneseBytesNeverActAsAscii) {
  const Case cases[] = {
      {u8"ｱｲ", u8"x", u8"y", u8"アイ"},    // no match, still widened
      {u8"ボ{", u8"\\{", u8"x", u8"ボx"},  // trail byte of ボ is "{"
      {u8"ポ|", u8"\\|", u8"/", u8"ポ/"},  // trail byte of ポ is "|"
      {u8"表", u8"\\\\", u8"x", u8"表"},   // trail byte of 表 is a backslash
      {u8"表示 表", u8"表", u8"[$&]", u8"[表]示 [表]"},
      {u8"表表", u8"表+", u8"[$&]", u8"[表][表]"},  // "+" repeats the second byte only
      {u8"表表", u8"(表)+", u8"[$&]", u8"[表表]"},
      {u8"ー、[ーソ", u8"ー", u8"x", u8"x、[xソ"},  // trail byte of ー is "["
      {u8"ab", u8"(b)", u8"表$1", u8"a表b"},        // 表 does not escape "$"
      {u8"名前：値", u8"(.+)：(.+)", u8"$2=$1", u8"値=名前"},
      {u8"アイ", u8"ｱ", u8"ｶﾞ", u8"ガイ"},              // half-width in pattern and template
      {u8"ソ\r\nソ", u8"\\\\$|\\r", u8"", u8"ソ\nソ"},  // ソ ends in a backslash
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(sj(c.text)) + " / " + utf8(sj(c.pattern)) + " / " + utf8(sj(c.tmpl)));
    EXPECT_EQ(utf8(fnReplaceSJis(sj(c.text), sj(c.pattern), sj(c.tmpl))), utf8(sj(c.expected)));
  }
}

TEST(ReplaceSJis, AsciiTextsMatchAsPlainReplace) {
  struct AsciiCase {
    const char* text;
    const char* pattern;
    const char* tmpl;
    const char* expected;
  };
  const AsciiCase cases[] = {
      {"a\nb", "^|\n", "T", "TaTb"},
      {"\nb", "^|\n", "T", "T\nb"},
      {"a\r\nb\r\n", "\\r?\\n$", "", "a\r\nb"},
      {"\tx\r\n\ty", "\\t", "  ", "  x\r\n  y"},
      {"ab", "(a)(b)", "$2${1}x\\$1", "bax$1"},
      {"{: import(a.txt) :}", "\\{:\\s*import\\((.+?)\\)\\s*:\\}", "<$1>", "<a.txt>"},
      {"AbA", "a", "-", "AbA"},  // letter case matters
  };
  for (const AsciiCase& c : cases) {
    SCOPED_TRACE(hex(c.text) + " / " + c.pattern + " / " + c.tmpl);
    const std::string result = fnReplaceSJis(c.text, c.pattern, c.tmpl);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(result, fnRegReplace(c.text, c.pattern, c.tmpl, false, false));
  }
}

// Characters outside JIS X 0208 and stray bytes come back as they were, and their
// ASCII-valued bytes are never matched.
TEST(ReplaceSJis, CarriedBytesSurviveAndAreNotMatched) {
  const std::string text("\xF0\x40@\xFD\x95\x0A\n\xFA\x5C\\\x88", 11);
  EXPECT_EQ(hex(fnReplaceSJis(text, "@|\\n|\\\\", "x")),
            hex("\xF0\x40x\xFD\x95\x0Ax\xFA\x5Cx\x88"));
  EXPECT_EQ(hex(fnReplaceSJis(text, "q", "")), hex(text));
}

TEST(ReplaceSJis, PatternErrorsPropagate) { EXPECT_THROW(fnReplaceSJis("a", "(", "x"), ERegExpr); }

}  // namespace
}  // namespace tesvindo
