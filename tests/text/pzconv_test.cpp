#include "text/pzconv.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;
using test::utf8;

std::string bytes(unsigned char a, unsigned char b) {
  return {static_cast<char>(a), static_cast<char>(b)};
}

bool isJisLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }
bool isJisTrail(int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Shift-JIS -> EUC-JP -> Shift-JIS gives `sjis` back.
testing::AssertionResult roundTrips(const std::string& sjis) {
  const std::string euc = fnSjis2Euc(sjis);
  const std::string back = fnEuc2Sjis(euc);
  if (back == sjis) return testing::AssertionSuccess();
  return testing::AssertionFailure() << hex(sjis) << " -> " << hex(euc) << " -> " << hex(back);
}

bool hasAscii(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x80) return true;
  }
  return false;
}

TEST(JisArithmetic, PublishedExamples) {
  EXPECT_EQ(hex(fnJis2Sjis(0x21, 0x21)), "81 40");
  EXPECT_EQ(hex(fnJis2Sjis(0x7E, 0x7E)), "EF FC");
  EXPECT_EQ(hex(fnJis2Sjis(0x30, 0x21)), "88 9F");
  EXPECT_EQ(fnJis2Sjis(0x20, 0x21), "");
  EXPECT_EQ(fnJis2Sjis(0x7F, 0x21), "");
  EXPECT_EQ(hex(fnSjis2Jis(0x88, 0x9F)), "30 21");
  EXPECT_EQ(hex(fnSjis2Jis(0x81, 0x7F)), "21 5F");  // trail 0x7F, never valid
}

TEST(JisArithmetic, Jis2SjisAndSjis2JisAreInverse) {
  for (int row = 0x21; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      const std::string s = fnJis2Sjis(row, cell);
      ASSERT_EQ(s.size(), 2u);
      const auto lead = static_cast<unsigned char>(s[0]);
      const auto trail = static_cast<unsigned char>(s[1]);
      EXPECT_TRUE(isJisLead(lead) && isJisTrail(trail)) << hex(s);
      EXPECT_EQ(hex(fnSjis2Jis(lead, trail)), hex(bytes(row, cell)));
    }
  }
}

// Every JIS X 0208 code of Shift-JIS becomes one EUC-JP pair and comes back unchanged.
TEST(Sjis2Euc, EveryDoubleByteCharacterRoundTrips) {
  for (int lead = 0x81; lead <= 0xEF; ++lead) {
    if (!isJisLead(lead)) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!isJisTrail(trail)) continue;
      const std::string s = bytes(lead, trail);
      const std::string euc = fnSjis2Euc(s);
      ASSERT_EQ(euc.size(), 2u) << hex(s);
      EXPECT_TRUE(fnIsEucByte(euc[0]) && fnIsEucByte(euc[1])) << hex(s) << " -> " << hex(euc);
      EXPECT_EQ(hex(fnEuc2Sjis(euc)), hex(s));
    }
  }
}

TEST(Sjis2Euc, ExamplesBothWays) {
  EXPECT_EQ(hex(fnSjis2Euc(sj(u8"亜"))), "B0 A1");
  EXPECT_EQ(hex(fnSjis2Euc(sj(u8"ア"))), "A5 A2");
  EXPECT_EQ(hex(fnSjis2Euc(sj(u8"ｱ"))), "A5 A2");  // widened, never 8E B1
  EXPECT_EQ(fnSjis2Euc("abc"), "abc");
  EXPECT_EQ(hex(fnEuc2Sjis("\x8E\xB1")), "B1");
  EXPECT_EQ(hex(fnEuc2Sjis("\xB0\xA1")), "88 9F");
  EXPECT_EQ(fnEuc2Sjis("abc"), "abc");
  const std::string mixed = sj(u8"表示\tソース{ボ}\r\n");
  EXPECT_EQ(fnEuc2Sjis(fnSjis2Euc(mixed)), mixed);
  EXPECT_EQ(fnEuc2Sjis(fnSjis2Euc(sj(u8"aｶﾞｷﾞｸﾟ"))), sj(u8"aガギク゜"));
}

TEST(Sjis2Euc, ControlBytesAndNulPassUnchanged) {
  std::string s;
  for (int b = 0; b < 0x80; ++b) s += static_cast<char>(b);
  s += "\x80\xA0\xFF";
  EXPECT_EQ(hex(fnSjis2Euc(s)), hex(s));
  EXPECT_EQ(hex(fnEuc2Sjis(s)), hex(s));
  // A lead byte before NUL is a cut character: the NUL stays a NUL of its own.
  const std::string cut("a\x81\0b", 4);
  EXPECT_EQ(hex(fnSjis2Euc(cut)), "61 8F A9 A2 00 62");
  EXPECT_TRUE(roundTrips(cut));
}

// Pairs outside JIS X 0208, cut characters and 0xFD/0xFE are carried: they come back
// unchanged and no byte of theirs shows as ASCII to a pattern.
TEST(Sjis2Euc, EveryOtherPairIsCarriedUnchanged) {
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x01; trail <= 0xFF; ++trail) {
      const std::string s = bytes(lead, trail);
      const std::string euc = fnSjis2Euc(s);
      EXPECT_TRUE(roundTrips(s));
      EXPECT_FALSE(hasAscii(euc)) << hex(s) << " -> " << hex(euc);
      const bool jis = isJisLead(lead) && isJisTrail(trail);
      EXPECT_EQ(euc.size(), jis ? 2u : 6u) << hex(s);
    }
  }
}

// The round trip through EUC-JP widens half-width katakana and changes nothing else,
// whatever the bytes: the converter widens without it and relies on that.
TEST(Sjis2Euc, RoundTripOnlyWidens) {
  const auto check = [](const std::string& s) -> testing::AssertionResult {
    const std::string back = fnEuc2Sjis(fnSjis2Euc(s));
    if (back == fnHan2Zen(s)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << hex(s) << " comes back as " << hex(back);
  };
  for (int first = 0; first <= 0xFF; ++first) {
    for (int second = 0; second <= 0xFF; ++second) ASSERT_TRUE(check(bytes(first, second)));
  }
  const int some[] = {0x00, 0x09, 0x0D, 0x40, 0x5C, 0x7E, 0x7F, 0x80, 0x81,
                      0x8E, 0x8F, 0x9F, 0xA0, 0xA1, 0xB0, 0xB3, 0xB6, 0xCA,
                      0xDE, 0xDF, 0xE0, 0xEF, 0xF0, 0xFC, 0xFD, 0xFE, 0xFF};
  for (const int a : some) {
    for (const int b : some) {
      for (const int c : some) ASSERT_TRUE(check(bytes(a, b) + static_cast<char>(c)));
    }
  }
}

// A text that roundTripsAsIs keeps its bytes and its size through EUC-JP and carries
// nothing, whatever its bytes; ASCII and the JIS X 0208 pairs are such texts.
TEST(Sjis2Euc, WhatRoundTripsAsIsKeepsItsBytes) {
  const auto check = [](const std::string& s) -> testing::AssertionResult {
    if (!roundTripsAsIs(s)) return testing::AssertionSuccess();
    const std::string euc = fnSjis2Euc(s);
    if (euc.size() == s.size() && euc.find('\x8F') == std::string::npos && fnEuc2Sjis(euc) == s) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << hex(s) << " goes as " << hex(euc);
  };
  const int some[] = {0x00, 0x09, 0x40, 0x5C, 0x7B, 0x7F, 0x80, 0x81, 0x8E, 0x8F, 0x9F,
                      0xA0, 0xA1, 0xB6, 0xDE, 0xDF, 0xE0, 0xEF, 0xF0, 0xFC, 0xFD, 0xFF};
  for (int first = 0; first <= 0xFF; ++first) {
    for (int second = 0; second <= 0xFF; ++second) {
      ASSERT_TRUE(check(bytes(first, second)));
      for (const int c : some) ASSERT_TRUE(check(bytes(first, second) + static_cast<char>(c)));
    }
  }
  EXPECT_TRUE(roundTripsAsIs("plain {: text :}"));
  EXPECT_TRUE(roundTripsAsIs(sj(u8"表示とソース")));
  EXPECT_TRUE(roundTripsAsIs(bytes(0xEF, 0xFC)));
  EXPECT_FALSE(roundTripsAsIs(sj(u8"ｶﾅ")));
  EXPECT_FALSE(roundTripsAsIs(bytes(0xF0, 0x40)));  // user-defined: carried
  EXPECT_FALSE(roundTripsAsIs("\x82"));             // a cut lead byte
}

TEST(Sjis2Euc, CarriedFormsInContext) {
  struct Case {
    std::string sjis;
    const char* euc;
  };
  const Case cases[] = {
      {"\xFD", "8F B0 AE"},
      {"a\xFEz", "61 8F B0 AF 7A"},
      {"\xF0\x40", "8F B0 A1 8F A5 A1"},  // user-defined character, trail "@"
      {"\xFC\xFC", "8F B0 AD 8F B0 AD"},
      {"\x81\x7F", "8F A9 A2 8F A8 B0"},   // trail 0x7F
      {"\x95\x0A", "8F AA A6 8F A1 AB"},   // trail below 0x40: a line feed
      {"\x88\x9F\x95", "B0 A1 8F AA A6"},  // cut character at the end
      {"\xFA\x5C\\", "8F B0 AB 8F A6 AD 5C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.sjis));
    EXPECT_EQ(hex(fnSjis2Euc(c.sjis)), c.euc);
    EXPECT_TRUE(roundTrips(c.sjis));
  }
}

TEST(Euc2Sjis, OtherBytesAreCopied) {
  struct Case {
    std::string euc;
    std::string sjis;
  };
  const Case cases[] = {
      {"\x8Fz", "\x8Fz"},                // 0x8F outside the carrying form
      {"\x8F\xA1\xB1", "\x8F\x81\x50"},  // second nibble out of range: 0x8F, then a pair
      {"\x8F\xA1", "\x8F\xA1"},          // carrying form cut short
      {"\xB0z", "\xB0z"},                // broken pair keeps the ASCII byte after it
      {"x\xB0", "x\xB0"},                // broken pair at the end
      {"\x8Ez", "\x8Ez"},                // 0x8E without half-width katakana
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.euc));
    EXPECT_EQ(hex(fnEuc2Sjis(c.euc)), hex(c.sjis));
  }
}

TEST(Han2Zen, SoundMarksMergeOnlyIntoCombinedForms) {
  struct Case {
    const char8_t* in;
    const char8_t* out;
  };
  const Case cases[] = {
      {u8"ｶﾞ", u8"ガ"},
      {u8"ｳﾞ", u8"ヴ"},
      {u8"ﾊﾟ", u8"パ"},
      {u8"ﾎﾞ", u8"ボ"},
      {u8"ﾄﾞ", u8"ド"},
      {u8"ｱﾞ", u8"ア゛"},
      {u8"ｶﾟ", u8"カ゜"},
      {u8"ﾞ", u8"゛"},
      {u8"ﾟ", u8"゜"},
      {u8"ﾜﾞ", u8"ワ゛"},
      {u8"ﾊﾞﾟ", u8"バ゜"},
      {u8"aﾞｶ", u8"a゛カ"},
      {u8"ｺﾝﾋﾟｭｰﾀ", u8"コンピュータ"},
      {u8"カ゛ハ゜", u8"カ゛ハ゜"},
      {u8"亜ｱ", u8"亜ア"},  // the trail byte 0x9F of 亜 is a lead value
      {u8"漢字 text", u8"漢字 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(sj(c.in)));
    EXPECT_EQ(utf8(fnHan2Zen(sj(c.in))), utf8(sj(c.out)));
  }
}

TEST(Han2Zen, TrailBytesInKanaRangeAreUntouched) {
  // 0x88 0xB1 and 0xE0 0xDE: trail bytes equal to ｱ and ﾞ.
  EXPECT_EQ(hex(fnHan2Zen("\x88\xB1\xE0\xDE")), "88 B1 E0 DE");
  EXPECT_EQ(hex(fnHan2Zen("\x88\xB1\xB1")), "88 B1 83 41");
  EXPECT_EQ(hex(fnHan2Zen(std::string("\x81\0\xB1", 3))), "81 00 83 41");
}

TEST(Han2Zen, EveryHalfWidthByteWidensToItsTableCharacter) {
  const std::string full =
      sj(u8"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテト"
         u8"ナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
  ASSERT_EQ(full.size(), 2u * 63);
  for (int b = 0xA1; b <= 0xDF; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(hex(fnHan2Zen(std::string(1, static_cast<char>(b)))),
              hex(full.substr(2 * (b - 0xA1), 2)));
    EXPECT_TRUE(fnIsHankaku(b));
  }
}

// ﾞ merges into exactly the bytes that have a voiced form, ﾟ into those with a
// semi-voiced one, giving these characters in byte order.
TEST(Han2Zen, MarksMergeIntoEveryCombinedForm) {
  struct Case {
    char mark;
    const char8_t* merged;
  };
  const Case cases[] = {
      {'\xDE', u8"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボ"},
      {'\xDF', u8"パピプペポ"},
  };
  for (const Case& c : cases) {
    const std::string merged = sj(c.merged);
    std::size_t next = 0;
    for (int b = 0xA1; b <= 0xDF; ++b) {
      SCOPED_TRACE(b);
      const std::string wide = fnHan2Zen(std::string{static_cast<char>(b), c.mark});
      if (wide.size() == 2) {
        ASSERT_LT(next, merged.size());
        EXPECT_EQ(utf8(wide), utf8(merged.substr(next, 2)));
        next += 2;
      } else {
        const std::string alone = fnHan2Zen(std::string{static_cast<char>(b)});
        EXPECT_EQ(utf8(wide), utf8(alone + fnHan2Zen(std::string{c.mark})));
      }
    }
    EXPECT_EQ(next, merged.size());
  }
}

}  // namespace
}  // namespace tesvindo
