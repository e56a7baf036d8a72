// Display text and the terminal front end.

#include <gtest/gtest.h>

#include <cstdio>

#include "support/sjis.h"
#include "text/carry_table.h"
#include "ui/display_text.h"
#include "ui/terminal/terminal_view.h"

namespace tesvindo::test {
namespace {

TEST(DisplayText, ConvertsShiftJisAndLineBreaks) {
  EXPECT_EQ(displayText(sj(u8"成功\r\n表示\rｱ\n")), u8s(u8"成功\n表示\nｱ\n"));
  // An undecodable character is replaced whole; its trail byte is not read as ASCII.
  EXPECT_EQ(displayText(std::string("a\xFD\x5C"
                                    "b",
                                    4)),
            u8s(u8"a\uFFFD\\b"));
  EXPECT_EQ(displayText(std::string("a\x85\x5C"
                                    "b",
                                    4)),
            u8s(u8"a\uFFFDb"));
}

// The codes that carry a UTF-8 run's characters show them; without a table, or with one
// that carries nothing (a Shift-JIS run's), the user-defined area shows as itself.
TEST(DisplayText, ShowsTheCharactersARunCarries) {
  CarryTable carried;
  const std::uint16_t code = carried.carry(0x20BB7);  // 𠮷
  const std::string text = std::string{static_cast<char>(code >> 8), static_cast<char>(code)} +
                           sj(u8"野\r\n") + "\xF0\x80\xF9\xFC";
  EXPECT_EQ(displayText(text, &carried), u8s(u8"𠮷野\n𠮷\uFFFD"));
  EXPECT_EQ(displayText(text), u8s(u8"\uE03F野\n\uE03F\uE757"));
  const CarryTable none;
  EXPECT_EQ(displayText(text, &none), displayText(text));
  // A path shows as the file system names it: UTF-8 as it is.
  EXPECT_EQ(displayPath(u8s(u8"/サイト/𠮷.html")), u8s(u8"/サイト/𠮷.html"));
  EXPECT_EQ(displayPath(sj(u8"/表.html")), u8s(u8"/表.html"));
  // Name by name, where a path joins both: a Shift-JIS site's page in a UTF-8 folder,
  // a UTF-8 site's page in a Shift-JIS folder, a trail byte 0x5C before a separator.
  EXPECT_EQ(displayPath(u8s(u8"/サイト/") + sj(u8"表.html")), u8s(u8"/サイト/表.html"));
  EXPECT_EQ(displayPath(sj(u8"C:\\サイト\\") + u8s(u8"𠮷.html")), u8s(u8"C:\\サイト\\𠮷.html"));
  EXPECT_EQ(displayPath(sj(u8"C:\\表\\ソ.txt")), u8s(u8"C:\\表\\ソ.txt"));
}

// Everything the view writes to a temporary stream.
std::string written(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string out;
  char buffer[256];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
  return out;
}

TEST(TerminalView, PlainOutputIsTheMemoAsUtf8) {
  std::FILE* file = std::tmpfile();
  TerminalView view(file, TerminalStyle{});
  FormModel form;
  form.setView(&view);
  form.sbInitForm();
  form.sbProgress(0, "");
  form.sbProgress(1, sj(u8"ロード"));
  form.sbProgress(2, sj(u8"成功\\n次"));
  view.finish();
  EXPECT_EQ(written(file), u8s(u8"ロード成功\n次"));
  std::fclose(file);
}

// On a terminal the lamp bar is redrawn behind the current line, in colour unless
// colour is off (NO_COLOR), when the lamps are plain signs.
TEST(TerminalView, TerminalRedrawsTheLampBarBehindTheCurrentLine) {
  const struct {
    bool colour;
    std::string lit, dark;
  } cases[] = {
      {true, "\x1b[38;2;255;196;44m\xE2\x97\x8F\x1b[0m", "\x1b[2m\xE2\x97\x8B\x1b[0m"},
      {false, "\xE2\x97\x8F", "\xE2\x97\x8B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    std::FILE* file = std::tmpfile();
    TerminalView view(file, TerminalStyle{true, c.colour, false});
    FormModel form;
    form.setView(&view);
    form.sbProgress(1, sj(u8"一\\n二"));
    view.finish();
    std::string bar = "  [" + c.lit;
    for (int i = 1; i < 10; ++i) bar += c.dark;
    bar += "]";
    EXPECT_EQ(written(file), "\r\x1b[K" + u8s(u8"一\n二") + bar + "\r\x1b[K" + u8s(u8"二") + "\n");
    std::fclose(file);
  }
}

}  // namespace
}  // namespace tesvindo::test
