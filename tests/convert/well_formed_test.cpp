// The converter's output is well-formed markup whenever the input holds no ">" and no
// "<" that could begin a tag, but for the author's lone "<" that element content keeps:
// checked for every golden case, the regression cases of data/well_formed.txt among
// them, with the converter and with its reference.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "convert/ja2xhtml.h"
#include "convert/reference/ja2xhtml.h"
#include "support/escaped.h"
#include "support/golden.h"
#include "support/xhtml_check.h"

namespace tesvindo {
namespace {

using test::BetweenTags;

// True when `input` may hold a tag of the author's: a ">", or a "<" followed by a
// letter, "/", "!" or "?" (what the converter takes for the start of a tag).
bool mayHoldAuthorsTags(std::string_view input) {
  if (input.find('>') != std::string_view::npos) return true;
  for (std::size_t k = input.find('<'); k != std::string_view::npos; k = input.find('<', k + 1)) {
    const char c = k + 1 < input.size() ? input[k + 1] : ' ';
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?') {
      return true;
    }
  }
  return false;
}

TEST(WellFormed, GoldenOutputsWithoutAuthorsTags) {
  const auto cases = test::readGoldenCases(TESVINDO_TEST_DATA,
                                           [](std::string_view line) { return line == "----"; });
  int checked = 0;
  for (const test::GoldenCase& c : cases) {
    ASSERT_TRUE(c.error.empty()) << c.where << ": " << c.error;
    const std::string input = test::goldenText(c.sections[0].lines);
    const bool authorsTags = mayHoldAuthorsTags(input);
    // The regression cases are written so that every tag of their output is checked.
    ASSERT_FALSE(authorsTags && c.name.starts_with("well_formed_")) << c.where;
    if (authorsTags) continue;
    ++checked;
    const BetweenTags between =
        input.find('<') == std::string::npos ? BetweenTags::Text : BetweenTags::TextAndLoneLessThan;
    EXPECT_EQ(test::xhtmlFault(fnConvText(input), between), "") << c.where;
    EXPECT_EQ(test::xhtmlFault(reference::referenceConvText(input), between), "") << c.where;
  }
  EXPECT_GT(checked, 0);
}

// The check itself finds each fault the converter used to make.
TEST(WellFormed, CheckFindsBrokenMarkup) {
  struct Broken {
    std::string_view html;
    BetweenTags between;
  };
  const Broken broken[] = {
      {"<tr><td><a href=\"</td><td>\" title=\"</td><td>\"></td><td></a></td></tr>\r\n",
       BetweenTags::Text},
      {"<a href=\"a\"b\" title=\"c\">c</a>\r\n", BetweenTags::Text},
      {"<a href=\"a<br />b\" title=\"x\">x</a>\r\n", BetweenTags::Text},
      {"<ruby title=\"x\"><rb>a</ruby></rb>\r\n", BetweenTags::Text},
      {"<p>\r\n", BetweenTags::Text},
      {"a\n", BetweenTags::Text},
      // A lone "<" or "&" in an attribute value, also where content may hold a lone "<".
      {"<a href=\"a<b\" title=\"a<b\">a<b</a>\r\n", BetweenTags::TextAndLoneLessThan},
      {"<a href=\"a< b\" title=\"t\">t</a>\r\n", BetweenTags::TextAndLoneLessThan},
      {"<img src=\"a\" width=\"1\" height=\"2\" alt=\"c&d\" />\r\n", BetweenTags::Text},
      {"<ruby title=\"&\"><rb>a</rb></ruby>\r\n", BetweenTags::Text},
      {"<a href=\"&#x;\" title=\"t\">t</a>\r\n", BetweenTags::Text},
      {"<a href=\"&#X1F;\" title=\"t\">t</a>\r\n", BetweenTags::Text},
      {"<a href=\"&1a;\" title=\"t\">t</a>\r\n", BetweenTags::Text},
      {"<a href=\"&amp\" title=\"t\">t</a>\r\n", BetweenTags::Text},
      // Content may hold the author's lone "<" only where that is allowed, and never a
      // broken tag of the converter's.
      {"<p>\r\na< b<br />\r\n</p>\r\n", BetweenTags::Text},
      {"<p>\r\na<br /\r\n</p>\r\n", BetweenTags::TextAndLoneLessThan},
      {"<p>\r\n</q>\r\n", BetweenTags::TextAndLoneLessThan},
  };
  for (const Broken& b : broken) {
    EXPECT_NE(test::xhtmlFault(b.html, b.between), "") << test::escaped(b.html);
  }
  EXPECT_EQ(test::xhtmlFault("<p>\r\n<a href=\"a&quot;\" title=\"t\">x<br /></a>\r\n</p>\r\n"), "");
  EXPECT_EQ(
      test::xhtmlFault("<a href=\"&amp;&#38;&#x1F;&nbsp;&a_b.c-d:e;&lt;\" title=\"t\">t</a>\r\n"),
      "");
  EXPECT_EQ(test::xhtmlFault("<p>\r\na< b<<br />&<</p>\r\n", BetweenTags::TextAndLoneLessThan), "");
}

}  // namespace
}  // namespace tesvindo
