// Texts for the Win32 window: UTF-8 as the form model shows it, made UTF-16 for the API,
// with the edit control's CR LF line breaks where asked for.

#include "ui/window_win32/wide_text.h"

#include <gtest/gtest.h>

namespace tesvindo::test {
namespace {

TEST(WideText, MakesUtf16AndBreaksLinesAsTheMemoDoes) {
  const struct {
    std::string utf8;
    bool crlf;
    std::wstring expected;
  } cases[] = {
      {"", true, L""},
      {"a\nb\n\n", false, L"a\nb\n\n"},
      {"a\nb\n\n", true, L"a\r\nb\r\n\r\n"},
      // 表示 (two units), the half-width katakana ｶ, and U+1F600 as a surrogate pair: the
      // edit control counts its offsets in these units.
      {"\xE8\xA1\xA8\xE7\xA4\xBA\xEF\xBD\xB6\n\xF0\x9F\x98\x80", true,
       L"\x8868\x793A\xFF76\r\n\xD83D\xDE00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(wideText(c.utf8, c.crlf), c.expected);
  }
}

}  // namespace
}  // namespace tesvindo::test
