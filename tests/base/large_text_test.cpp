// Room for large texts: the advice that comes with it never touches what the text holds.

#include "base/large_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tesvindo {
namespace {

TEST(LargeText, ReservesRoomAndKeepsTheText) {
  for (const std::size_t held : {std::size_t{0}, std::size_t{100}, std::size_t{9} << 20}) {
    SCOPED_TRACE(held);
    std::string text;
    for (std::size_t k = 0; k < held; ++k) text += static_cast<char>('a' + k % 26);
    const std::string before = text;
    for (const std::size_t room : {std::size_t{10}, std::size_t{64} << 20}) {
      reserveLargeText(text, room);
      EXPECT_GE(text.capacity(), room);
      EXPECT_EQ(text, before);
    }
    // The room is usable to its end.
    text.resize(text.capacity(), 'z');
    EXPECT_EQ(text.compare(0, before.size(), before), 0);
    EXPECT_EQ(text.back(), 'z');
  }
}

}  // namespace
}  // namespace tesvindo
