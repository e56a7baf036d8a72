// The code page 932 table against iconv's CP932, which it was generated from and which
// the display uses, and the codes chosen for characters that have several.

#include "base/cp932.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;

std::string bytes(unsigned lead, unsigned trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// What iconv makes of a character: its UTF-8, or "\xHH" escapes when it cannot decode it.
std::string iconvDecoded(const std::string& sjis) { return test::utf8(sjis); }

std::string utf8Of(char32_t cp) {
  std::string out;
  appendUtf8(out, cp);
  return out;
}

TEST(Cp932, EveryCodeDecodesAsIconvDecodesIt) {
  int defined = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string code = bytes(lead, trail);
      std::size_t length = 0;
      const char32_t cp = cp932Char(code, 0, length);
      EXPECT_EQ(length, 2u);
      const std::string expected = iconvDecoded(code);
      if (cp == kNoChar) {
        EXPECT_EQ(expected.substr(0, 2), "\\x") << hex(code);
      } else {
        EXPECT_EQ(utf8Of(cp), expected) << hex(code);
        ++defined;
      }
    }
  }
  EXPECT_EQ(defined, 9604);  // 7,724 characters and the 1,880 of the user-defined area
  for (unsigned b = 0; b < 0x100; ++b) {
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) continue;
    const std::string single(1, static_cast<char>(b));
    std::size_t length = 0;
    const char32_t cp = cp932Char(single, 0, length);
    const std::string expected = iconvDecoded(single);
    if (cp == kNoChar) {
      EXPECT_EQ(expected.substr(0, 2), "\\x") << hex(single);
    } else {
      EXPECT_EQ(utf8Of(cp), expected) << hex(single);
    }
  }
}

TEST(Cp932, EveryCharacterHasOneCodeThatDecodesBackToIt) {
  int kept = 0;
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      const std::string code = bytes(lead, trail);
      std::size_t length = 0;
      const char32_t cp = cp932Char(code, 0, length);
      if (cp == kNoChar || length != 2) continue;
      const int chosen = cp932Code(cp);
      ASSERT_GE(chosen, 0) << hex(code);
      std::string back;
      appendCp932(back, chosen);
      EXPECT_EQ(cp932Char(back, 0, length), cp) << hex(code) << " -> " << hex(back);
      kept += chosen == static_cast<int>(lead << 8 | trail);
    }
  }
  // Only the NEC and IBM duplicates give their character another code.
  EXPECT_EQ(kept, 9604 - 398);
}

TEST(Cp932, DuplicatesTakeTheCodeWindowsWritesAndOneWayMappingsNone) {
  struct Case {
    char32_t cp;
    int code;
  };
  const Case cases[] = {
      {0x2235, 0x81E6},  // ∵: JIS X 0208 before NEC row 13 and IBM
      {0xFFE2, 0x81CA},  // ￢
      {0x2160, 0x8754},  // Ⅰ: NEC row 13 before IBM
      {0x2170, 0xFA40},  // ⅰ: IBM before the NEC-selected IBM extensions
      {0x7E8A, 0xFA5C},  // 纊
      {0x2460, 0x8740},  // ①
      {0xFF76, 0xB6},    // ｶ
      {0x5C, 0x5C},      // the backslash stays one byte
      {0xE000, 0xF040},  // the user-defined area
      {0xE757, 0xF9FC},
      // Characters that code page 932 writes only one way (〜 as ～, ¥ as \ ...) or
      // not at all have no code: their round trip would change them.
      {0x301C, -1},
      {0x2014, -1},
      {0xA5, -1},
      {0x2212, -1},
      {0xA2, -1},
      {0x3251, -1},   // ㉑
      {0x20BB7, -1},  // 𠮷
      {0xE758, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(cp932Code(c.cp), c.code) << std::hex << unsigned{c.cp};
}

TEST(Cp932, FirstInvalidCharacter) {
  const std::string kana = sj(u8"テスト");
  EXPECT_EQ(firstInvalidCp932(kana + "\t\r\n" + std::string(1, '\0')), std::string::npos);
  EXPECT_EQ(firstInvalidCp932(kana + "\x85\x40"), kana.size());  // an undefined code
  EXPECT_EQ(firstInvalidCp932(kana + "\x88\x0A"), kana.size());  // a lead byte without trail
  EXPECT_EQ(firstInvalidCp932(kana + "\x88"), kana.size());      // cut off at the end
  EXPECT_EQ(firstInvalidCp932("a\x80"), 1u);
  EXPECT_EQ(firstInvalidCp932("a\xA0"), 1u);
  EXPECT_EQ(firstInvalidCp932("a\xFD"), 1u);
  EXPECT_EQ(firstInvalidCp932("\xF0\x40\xF9\xFC"), std::string::npos);  // user-defined
  // Every pair of bytes after a valid character: invalid exactly where cp932Char reads
  // no character.
  for (unsigned first = 0; first < 0x100; ++first) {
    for (unsigned second = 0; second < 0x100; ++second) {
      const std::string text = kana + bytes(first, second);
      std::size_t expected = std::string::npos;
      for (std::size_t k = 0, length = 1; k < text.size(); k += length) {
        if (cp932Char(text, k, length) == kNoChar) {
          expected = k;
          break;
        }
      }
      ASSERT_EQ(firstInvalidCp932(text), expected) << hex(text);
    }
  }
}

TEST(Cp932, FirstInvalidCharacterOfATextCheckedInParts) {
  // Line feeds where parts may start, valid and invalid characters around them, and
  // lead bytes before a line feed or at the end.
  const std::vector<std::string> pieces = {"a",        "\n",   "\r\n",     sj(u8"テ"),
                                           sj(u8"漢"), "\xB1", "\x85\x40", "\x88",
                                           "\x80",     "\xFD", "\xF0\x40"};
  std::mt19937 random(20270104);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int count = 1 + round % 60;
    for (int k = 0; k < count; ++k) {
      // Mostly valid pieces, so that the invalid one lies anywhere.
      const std::size_t pick = random() % (k % 7 == 6 ? pieces.size() : 6);
      text += pieces[pick];
    }
    SCOPED_TRACE(hex(text));
    const std::size_t whole = firstInvalidCp932(text, std::string::npos);
    for (const std::size_t partBytes : {1u, 3u, 16u}) {
      EXPECT_EQ(firstInvalidCp932(text, partBytes, 3), whole) << partBytes;
    }
  }
}

}  // namespace
}  // namespace tesvindo
