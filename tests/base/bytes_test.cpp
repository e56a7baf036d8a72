#include "base/bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::hex;

TEST(ByteClass, FollowsTheLeadByteRunBeforeEachByte) {
  struct Case {
    std::string text;
    std::vector<ByteClass> classes;
  };
  constexpr auto S = ByteClass::Single, L = ByteClass::Lead, T = ByteClass::Trail;
  const Case cases[] = {
      {"a\\", {S, S}},
      {test::sj(u8"表") + "\\", {L, T, S}},  // 0x95 0x5C: the first backslash is a trail byte
      {"\x81\x81\x81\x5C", {L, T, L, T}},    // a trail byte may itself have a lead value
      {"\xE0\xFC\x9F\x40", {L, T, L, T}},
      {"\x80\xA0\xFD\x81", {S, S, S, L}},         // 0x80, 0xA0 and 0xFD are no lead values
      {std::string("\x81\0\x5C", 3), {L, S, S}},  // a zero byte is single and ends the run
      {"\x81", {L}},                              // a lead byte at the end stays a lead byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.text));
    std::vector<ByteClass> got;
    for (std::size_t k = 0; k < c.text.size(); ++k) got.push_back(byteClass(c.text, k));
    EXPECT_EQ(got, c.classes);
  }
}

// Every text of up to five bytes over an alphabet of zero, ASCII, backslash, lead
// and non-lead high bytes: the three ways to find boundaries must agree.
TEST(ByteClass, BoundaryHelpersAgreeOnEveryShortText) {
  const char alphabet[] = {'\0', 'a', '\\', '\x81', '\x95', '\xE0', '\xA0'};
  std::vector<std::string> texts{""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const auto& t : texts) {
      if (static_cast<int>(t.size()) != length - 1) continue;
      for (char b : alphabet) longer.push_back(t + b);
    }
    texts.insert(texts.end(), longer.begin(), longer.end());
  }
  for (const auto& text : texts) {
    std::vector<bool> walked(text.size() + 1, false);
    for (std::size_t k = 0; k < text.size(); k += charLength(text, k)) walked[k] = true;
    walked[text.size()] = true;
    for (std::size_t k = 0; k <= text.size(); ++k) {
      const bool boundary = isCharBoundary(text, k);
      ASSERT_EQ(boundary, k == text.size() || byteClass(text, k) != ByteClass::Trail) << hex(text);
      ASSERT_EQ(walked[k], boundary) << hex(text) << " at " << k;
      for (std::size_t from = 0; from <= k; ++from) {
        if (!walked[from]) continue;
        ASSERT_EQ(isCharBoundaryFrom(text, from, k), boundary)
            << hex(text) << " from " << from << " at " << k;
      }
    }
  }
}

// A lead byte pairs only with a byte that can be a trail byte, so that bytes below 0x40
// stay characters of their own after a cut character; charLength pairs with any
// non-zero byte.
TEST(CharLength, StrictPairsOnlyWithTrailValues) {
  struct Case {
    std::string text;
    std::size_t strict, loose;
  };
  const Case cases[] = {
      {"\x81\x40", 2, 2},
      {"\x81\x7E", 2, 2},
      {"\x81\x80", 2, 2},
      {"\xFC\xFC", 2, 2},
      {"\x81\x3F", 1, 2},
      {"\x81 ", 1, 2},
      {"\x81\r", 1, 2},
      {"\x81\x7F", 1, 2},
      {"\x81\xFD", 1, 2},
      {"\x81\xFF", 1, 2},
      {"\x81", 1, 1},
      {"\xA0\x40", 1, 1},
      {std::string("\x81\0", 2), 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.text));
    EXPECT_EQ(strictCharLength(c.text, 0), c.strict);
    EXPECT_EQ(charLength(c.text, 0), c.loose);
  }
}

}  // namespace
}  // namespace tesvindo
