// The converter's output is well-formed markup whenever the input holds no "<" and no
// ">": checked for every golden case, the regression cases of data/well_formed.txt among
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

TEST(WellFormed, GoldenOutputsWithoutAuthorsTags) {
  const auto cases = test::readGoldenCases(TESVINDO_TEST_DATA,
                                           [](std::string_view line) { return line == "----"; });
  int checked = 0;
  for (const test::GoldenCase& c : cases) {
    ASSERT_TRUE(c.error.empty()) << c.where << ": " << c.error;
    const std::string input = test::goldenText(c.sections[0].lines);
    const bool authorsTags = input.find_first_of("<>") != std::string::npos;
    // The regression cases are written so that every tag of their output is checked.
    ASSERT_FALSE(authorsTags && c.name.starts_with("well_formed_")) << c.where;
    if (authorsTags) continue;
    ++checked;
    EXPECT_EQ(test::xhtmlFault(fnConvText(input)), "") << c.where;
    EXPECT_EQ(test::xhtmlFault(reference::referenceConvText(input)), "") << c.where;
  }
  EXPECT_GT(checked, 0);
}

// The check itself finds each fault the converter used to make.
TEST(WellFormed, CheckFindsBrokenMarkup) {
  const std::string_view broken[] = {
      "<tr><td><a href=\"</td><td>\" title=\"</td><td>\"></td><td></a></td></tr>\r\n",
      "<a href=\"a\"b\" title=\"c\">c</a>\r\n",
      "<a href=\"a<br />b\" title=\"x\">x</a>\r\n",
      "<ruby title=\"x\"><rb>a</ruby></rb>\r\n",
      "<p>\r\n",
      "a\n",
  };
  for (const std::string_view html : broken) {
    EXPECT_NE(test::xhtmlFault(html), "") << test::escaped(html);
  }
  EXPECT_EQ(test::xhtmlFault("<p>\r\n<a href=\"a&quot;\" title=\"t\">x<br /></a>\r\n</p>\r\n"), "");
}

}  // namespace
}  // namespace tesvindo
