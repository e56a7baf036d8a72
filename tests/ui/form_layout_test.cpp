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

TEST(FormLayout, ScalesToTheDpiByItsEdgesRoundedToTheNearestPixel) {
  struct Case {
    Rect at96;
    int dpi;
    Rect expected;
  };
  const Case cases[] = {
      {{8, 10, 17, 17}, 96, {8, 10, 17, 17}},
      // 125%: 12.5 rounds to 13; the right edge 31.25 to 31, the bottom 33.75 to 34.
      {{8, 10, 17, 17}, 120, {10, 13, 21, 21}},
      // 150%: the icon's left edge 385.5 rounds up, its right edge 433.5 too.
      {{257, 2, 32, 32}, 144, {386, 3, 48, 48}},
      {{257, 2, 32, 32}, 192, {514, 4, 64, 64}},
      // A negative offset (a row wider than its panel) rounds away from zero.
      {{-3, 2, 297, 36}, 144, {-5, 3, 446, 54}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.at96) + " at " + std::to_string(c.dpi));
    EXPECT_EQ(show(scaledToDpi(c.at96, c.dpi)), show(c.expected));
  }
  // Controls that meet at 96 DPI meet at every DPI: the ten lamps' row is cut into
  // lengths that add up to the scaled whole.
  for (int dpi : {96, 108, 120, 144, 168, 192, 240}) {
    SCOPED_TRACE(dpi);
    int right = 0;
    for (int left : kLampLefts) {
      const Rect gap = scaledToDpi({right, 0, left - right, 1}, dpi);
      const Rect lamp = scaledToDpi({left, kLampTop, kLampSize, kLampSize}, dpi);
      EXPECT_EQ(gap.left + gap.width, lamp.left);
      right = left + kLampSize;
      EXPECT_EQ(lamp.left + lamp.width, scaledToDpi(right, dpi));
    }
    // A client size read back at 96 DPI is the one the window was given.
    EXPECT_EQ(unscaledFromDpi(scaledToDpi(kFormWidth, dpi), dpi), kFormWidth);
  }
}

}  // namespace
}  // namespace tesvindo::test
