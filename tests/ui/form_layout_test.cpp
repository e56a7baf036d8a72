// The window's layout for a given client size.

#include "ui/form_layout.h"

#include <gtest/gtest.h>

namespace tesvindo::test {
namespace {

std::string show(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height);
}

TEST(FormLayout, PlacesPanelsAndMemoAndCentresTheRows) {
  struct Case {
    int width, height;
    FormLayout expected;
  };
  const Case cases[] = {
      // Trunc(148 - 148.5) is 0, not -1; Trunc(20.5 - 18) is 2.
      {300,
       200,
       {{2, 2, 296, 41}, {2, 157, 296, 41}, {2, 45, 296, 110}, {0, 2, 297, 36}, {0, 2, 297, 36}}},
      {311,
       200,
       {{2, 2, 307, 41}, {2, 157, 307, 41}, {2, 45, 307, 110}, {5, 2, 297, 36}, {5, 2, 297, 36}}},
      // The window's own size on first showing.
      {316,
       243,
       {{2, 2, 312, 41}, {2, 200, 312, 41}, {2, 45, 312, 153}, {7, 2, 297, 36}, {7, 2, 297, 36}}},
      // Too small: negative offsets are cut towards zero too (-100.5 gives -100).
      {100,
       80,
       {{2, 2, 96, 41}, {2, 37, 96, 41}, {2, 45, 96, -10}, {-100, 2, 297, 36}, {-100, 2, 297, 36}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const FormLayout got = formResize(c.width, c.height);
    EXPECT_EQ(show(got.pnlHead), show(c.expected.pnlHead));
    EXPECT_EQ(show(got.pnlFoot), show(c.expected.pnlFoot));
    EXPECT_EQ(show(got.mmState), show(c.expected.mmState));
    EXPECT_EQ(show(got.pnlProg), show(c.expected.pnlProg));
    EXPECT_EQ(show(got.pnlExec), show(c.expected.pnlExec));
  }
}

}  // namespace
}  // namespace tesvindo::test
