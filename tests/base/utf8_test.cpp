/*
 * Checks the UTF-8 and UTF-16 helpers against fixed byte tables. Well-formed sequences go through
 * measuring, decoding, encoding and validation, so those functions must agree on the same bytes.
 * Ill-formed ones must measure as length 0 and be located by offset, and UTF-16 text must convert
 * alike from both byte orders.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "support/escaped.h"

namespace tesvindo {
namespace {

using test::escaped;

TEST(Utf8, WellFormedSequencesAndTheirCodePoints) {
  struct Case {
    std::string bytes;
    char32_t cp;
  };
  // Mostly the first and last code points of each sequence length, and both sides of the surrogate
  // gap: U+D7FF and U+E000 are characters, what lies between is not.
  const Case cases[] = {
      {"A", 0x41},
      {"\xC2\x80", 0x80},
      {"\xDF\xBF", 0x7FF},
      {"\xE0\xA0\x80", 0x800},
      {"\xE3\x81\x82", 0x3042},  // あ
      {"\xED\x9F\xBF", 0xD7FF},
      {"\xEE\x80\x80", 0xE000},
      {"\xEF\xBF\xBD", 0xFFFD},
      {"\xF0\x90\x80\x80", 0x10000},
      {"\xF0\xA0\xAE\xB7", 0x20BB7},  // 𠮷
      {"\xF0\x9F\x98\x80", 0x1F600},  // 😀
      {"\xF4\x8F\xBF\xBF", 0x10FFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(escaped(c.bytes));
    // Ends the test on a wrong length, since the next check decodes with the full size as the
    // length.
    ASSERT_EQ(utf8Length(c.bytes, 0), c.bytes.size());
    EXPECT_EQ(utf8CodePoint(c.bytes, 0, c.bytes.size()), c.cp);
    std::string encoded;
    appendUtf8(encoded, c.cp);
    EXPECT_EQ(encoded, c.bytes);
    EXPECT_EQ(firstInvalidUtf8("ab" + c.bytes + "c"), std::string::npos);
  }
}

TEST(Utf8, IllFormedSequencesStartNothing) {
  // The split literal keeps "A" out of the hex escape, which would otherwise read on as \x81A.
  const std::string cases[] = {
      "\x80",              // a continuation byte alone
      "\xC0\x80",          // overlong forms
      "\xC1\xBF",          //
      "\xE0\x9F\xBF",      //
      "\xF0\x8F\xBF\xBF",  //
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF5\x80\x80\x80",  //
      "\xFF",              //
      "\xE3\x81",          // cut off at the end
      "\xE3\x81"
      "A",         // cut off by another character
      "\x83\x41",  // Shift-JIS ア
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(escaped(c));
    EXPECT_EQ(utf8Length(c, 0), 0u);
    // The valid prefix takes 2 + 3 bytes, so the bad sequence starts at offset 5.
    EXPECT_EQ(firstInvalidUtf8("ok\xE3\x81\x82" + c), 5u);
  }
}

TEST(Utf16, ReadsEitherOrderAndMarksWhatHoldsNoCharacter) {
  EXPECT_EQ(utf16Order("\xFF\xFEx"), Utf16Order::Little);
  EXPECT_EQ(utf16Order("\xFE\xFF"), Utf16Order::Big);
  EXPECT_EQ(utf16Order("\xEF\xBB\xBF"), std::nullopt);
  EXPECT_EQ(utf16Order("\xFF"), std::nullopt);
  const struct {
    // Texts with a zero byte pass their length, because a plain literal would end at that byte.
    std::string bytes;  // little endian
    std::string utf8;
  } cases[] = {
      {std::string("A\0\x42\x30", 4), "A\xE3\x81\x82"},  // A あ
      {"\x42\xD8\xB7\xDF", "\xF0\xA0\xAE\xB7"},          // 𠮷, a surrogate pair
      {std::string("\x42\xD8"
                   "A\0",
                   4),
       "\xEF\xBF\xBD"
       "A"},                                      // a lone high surrogate
      {"\xB7\xDF", "\xEF\xBF\xBD"},               // a lone low surrogate
      {std::string("A\0B", 3), "A\xEF\xBF\xBD"},  // an odd last byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(escaped(c.bytes));
    EXPECT_EQ(utf16ToUtf8(c.bytes, Utf16Order::Little), c.utf8);
    std::string swapped = c.bytes;
    // Stops before an unpaired last byte: "A\0B" becomes "\0AB", and the B still yields one
    // U+FFFD.
    for (std::size_t k = 0; k + 1 < swapped.size(); k += 2) std::swap(swapped[k], swapped[k + 1]);
    EXPECT_EQ(utf16ToUtf8(swapped, Utf16Order::Big), c.utf8);
  }
}

}  // namespace
}  // namespace tesvindo
