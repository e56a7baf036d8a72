#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sjis.h"
#include "text/regexp.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;
using test::utf8;

TEST(QuoteSjisName, QuotesDoubleByteCharactersOnly) {
  struct Case {
    std::string name;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"tbl.name_1", "tbl.name_1"},
      {sj(u8"表示"), "(?-i:\\x95\\x5C)(?-i:\\x8E\\xA6)"},
      {"t" + sj(u8"ー") + "2", "t(?-i:\\x81\\x5B)2"},
      // A lead byte cut off at the end.
      {"a\x83", "a(?-i:\\x83)"},
      // Half-width katakana are single bytes.
      {"\xB1", "\xB1"},
      // Before a double-byte character a backslash only made its lead byte literal.
      {"\\" + sj(u8"表"), "(?-i:\\x95\\x5C)"},
      {"\\.\\" + sj(u8"表") + "\\", "\\.(?-i:\\x95\\x5C)\\"},
      // Inside brackets the two bytes are separate members.
      {"[" + sj(u8"ア") + "]", "[\\x83\\x41]"},
      {"[^]" + sj(u8"ア") + "]" + sj(u8"ア"), "[^]\\x83\\x41](?-i:\\x83\\x41)"},
      {"\\[" + sj(u8"ア"), "\\[(?-i:\\x83\\x41)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.name));
    EXPECT_EQ(quoteSjisName(c.name), c.expected);
  }
}

// A table definition line for `name`, as the pipeline builds its begin pattern.
std::string definitionPattern(const std::string& name) {
  std::string pattern = R"(([\t ]*\{:\W*?begin\-define\-table\(%1%\)\W*?:}\s*\n))";
  return pattern.replace(pattern.find("%1%"), 3, quoteSjisName(name));
}

TEST(QuoteSjisName, NamesFindTheirOwnDefinition) {
  const std::vector<std::u8string> names = {u8"ヂ",   u8"ア", u8"メニュー", u8"ソース",
                                            u8"表示", u8"表", u8"Menu"};
  std::string text;
  std::vector<std::ptrdiff_t> offsets;
  for (const auto& name : names) {
    offsets.push_back(static_cast<std::ptrdiff_t>(text.size()));
    text += "{: begin-define-table(" + sj(name) + ") :}\r\nx\r\n{: end :}\r\n";
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = sj(names[i]);
    SCOPED_TRACE(utf8(name));
    EXPECT_EQ(fnRegPos(definitionPattern(name), true, text, 0), offsets[i]);
  }
  // ASCII keeps its meaning: letters fold, "." matches any byte.
  EXPECT_EQ(fnRegPos(definitionPattern("MENU"), true, text, 0), offsets.back());
  EXPECT_EQ(fnRegPos(definitionPattern("M..u"), true, text, 0), offsets.back());
}

}  // namespace
}  // namespace tesvindo
