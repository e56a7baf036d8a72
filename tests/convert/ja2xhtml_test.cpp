// Golden cases of the ja2xhtml converter, read from the case files in data/ (their format
// is described at the top of data/structure.txt).

#include "convert/ja2xhtml.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/escaped.h"
#include "support/golden.h"
#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::GoldenCase;

// A case is its input lines, a line "----" and its expected lines.
std::vector<GoldenCase> loadCases() {
  return test::readGoldenCases(TESVINDO_TEST_DATA,
                               [](std::string_view line) { return line == "----"; });
}

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, ConvertsAsExpected) {
  const GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.where << ": " << c.error;
  ASSERT_EQ(c.sections.size(), 2u) << c.where << ": a case needs one line \"----\"";
  const std::string expected = test::goldenText(c.sections[1].lines);
  const std::string actual = fnConvText(test::goldenText(c.sections[0].lines));
  EXPECT_TRUE(actual == expected) << c.where << "\n" << test::lineDiff(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, testing::ValuesIn(loadCases()), test::GoldenCaseName());

TEST(ConvText, SplitsAtEveryKindOfLineBreak) {
  EXPECT_EQ(fnConvText("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(fnConvText(std::string("a\0b", 3)), "a\r\n");
}

// A "<", "&" or quote behind a lead byte that no trail byte follows is still that
// character to a reader of the value, so attribute values escape it; content keeps the
// bytes as written.
TEST(ConvText, AttributeValuesEscapeWhatFollowsACutCharacter) {
  struct Case {
    std::string field, value;
  };
  const Case cases[] = {
      {"\x81<", "\x81&lt;"},
      {"\x81&", "\x81&amp;"},
      {"\x81\"", "\x81&quot;"},
      {"\x81&amp;\xFC&#38;", "\x81&amp;\xFC&#38;"},
      {"\xE0<\x9F&x", "\xE0&lt;\x9F&amp;x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fnConvText(test::sj(u8"【リンク：") + c.field + test::sj(u8"】")),
              "<a href=\"" + c.value + "\" title=\"" + c.value + "\">" + c.field + "</a>\r\n")
        << test::escaped(c.field);
  }
}

}  // namespace
}  // namespace tesvindo
