// UTF-8 to the stages' Shift-JIS and back, and the codes that carry what Shift-JIS
// lacks through the code conversion and the pattern services.

#include "text/recode.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"
#include "support/sjis.h"
#include "text/pzconv.h"
#include "text/replace_sjis.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;
using test::u8s;

TEST(Recode, CharactersWithoutShiftJisAreCarriedAndComeBackUnchanged) {
  // Shift-JIS characters, NEC and IBM ones, half-width katakana, characters without a
  // code (𠮷, ㉑, 😀, U+E000 of the user-defined area) and ones whose code would give
  // another character back (〜 as ～, ¥ as \, − as －).
  const std::string text = u8s(u8"ひだまり書房 ∵①ⅰ纊 ｶﾞ \\\r\n𠮷㉑😀\uE000 〜¥− 𠮷");
  CarryTable carry;
  Utf8Reading reading;
  const std::string sjis = utf8ToSjis(text, &carry, reading);
  EXPECT_EQ(reading.invalidLine, 0u);
  EXPECT_EQ(reading.substituted, 0u);
  EXPECT_EQ(carry.size(), 7u);
  // What Shift-JIS holds is written as Shift-JIS.
  const std::string head = sj(u8"ひだまり書房 ∵①ⅰ纊 ｶﾞ \\\r\n");
  EXPECT_EQ(sjis.substr(0, head.size()), head);
  EXPECT_EQ(hex(sjis.substr(head.size(), 2)), "F0 80");  // the first code given
  EXPECT_EQ(sjisToUtf8(sjis, &carry), text);
}

TEST(Recode, WithoutATableCharactersWithoutShiftJisBecomeTheSubstitute) {
  Utf8Reading reading;
  const std::string sjis = utf8ToSjis(u8s(u8"煎茶\n抹茶\r𠮷と😀\r\n〜\uE000"), nullptr, reading);
  // The wave dash has a close form (below); the others have none.
  EXPECT_EQ(sjis, sj(u8"煎茶\n抹茶\r〓と〓\r\n") + "\x81\x60\xF0\x40");
  EXPECT_EQ(reading.substituted, 2u);
  EXPECT_EQ(unsigned{reading.firstSubstituted}, 0x20BB7u);
  EXPECT_EQ(reading.substitutedLine, 3u);
}

// What a Mac or Linux input method types where code page 932 has a close character:
// a Shift-JIS text gets that character, a UTF-8 run keeps the typed one exactly.
TEST(Recode, CharactersWithACloseShiftJisFormTakeItWithoutATableAndStayExactWithOne) {
  const struct {
    std::u8string typed;
    const char* code;
  } cases[] = {{u8"\u301C", "81 60"}, {u8"\u2016", "81 61"}, {u8"\u2212", "81 7C"},
               {u8"\u00A2", "81 91"}, {u8"\u00A3", "81 92"}, {u8"\u00AC", "81 CA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Utf8Reading reading;
    EXPECT_EQ(hex(utf8ToSjis(u8s(c.typed), nullptr, reading)), c.code);
    EXPECT_EQ(reading.substituted, 0u);
    CarryTable carry;
    const std::string carried = utf8ToSjis(u8s(c.typed), &carry, reading);
    EXPECT_EQ(carry.size(), 1u);
    EXPECT_EQ(sjisToUtf8(carried, &carry), u8s(c.typed));
  }
}

TEST(Recode, BytesThatAreNoUtf8StandForTheReplacementCharacter) {
  CarryTable carry;
  Utf8Reading reading;
  const std::string sjis = utf8ToSjis("a\nb\n\x83\x41z", &carry, reading);
  EXPECT_EQ(reading.invalidLine, 3u);
  EXPECT_EQ(sjisToUtf8(sjis, &carry), "a\nb\n\xEF\xBF\xBD\x41z");
  Utf8Reading substituted;
  EXPECT_EQ(utf8ToSjis("\xFF", nullptr, substituted), sj(u8"〓"));
  EXPECT_EQ(substituted.substituted, 0u);  // told as a byte that is no UTF-8
}

TEST(Recode, AFullTableStopsTheText) {
  CarryTable carry;
  std::string many;
  for (char32_t k = 0; k <= CarryTable::kCapacity; ++k) appendUtf8(many, 0x20000 + k);
  Utf8Reading reading;
  utf8ToSjis(many, &carry, reading);
  EXPECT_TRUE(reading.full);
  EXPECT_EQ(carry.size(), CarryTable::kCapacity);
}

TEST(Recode, ShiftJisUserDefinedCharactersMoveToTheirCarryingCodes) {
  CarryTable carry;
  Utf8Reading reading;
  utf8ToSjis(u8s(u8"𠮷"), &carry, reading);                   // takes the first code, 0xF0 0x80
  std::string sjis = "\xF0\x80" + sj(u8"外字") + "\xF0\x40";  // U+E03F, 外字, U+E000
  ASSERT_TRUE(carryUserDefined(sjis, carry));
  EXPECT_EQ(sjisToUtf8(sjis, &carry), u8s(u8"\uE03F外字\uE000"));
  // Without a table, the area is its own characters; an undefined code and a cut lead
  // byte are U+FFFD.
  EXPECT_EQ(sjisToUtf8("\xF0\x40\x85\x40\x88", nullptr), u8s(u8"\uE000\uFFFD\uFFFD"));
}

// A path as a Shift-JIS message shows it, name by name: UTF-8 names in Shift-JIS (what it
// lacks carried, or 〓 without a table), Shift-JIS names as they are, where a path joins
// both as a UTF-8 site's export in a Shift-JIS folder does.
TEST(Recode, SystemPathsShowNameByName) {
  CarryTable carry;
  const std::string shown = shownSystemPath(sj(u8"C:\\表\\") + u8s(u8"サイト/𠮷.txt"), &carry);
  const std::uint16_t code = carry.carry(0x20BB7);
  EXPECT_EQ(hex(shown),
            hex(sj(u8"C:\\表\\サイト/") +
                std::string{static_cast<char>(code >> 8), static_cast<char>(code)} + ".txt"));
  EXPECT_EQ(shownSystemPath(u8s(u8"/サイト/𠮷.txt"), nullptr), sj(u8"/サイト/〓.txt"));
  EXPECT_EQ(shownSystemPath("/plain/a.txt", nullptr), "/plain/a.txt");
}

TEST(Recode, LineOfAnOffset) {
  EXPECT_EQ(lineAt("a\r\nb\rc\nd", 0), 1u);
  EXPECT_EQ(lineAt("a\r\nb\rc\nd", 3), 2u);
  EXPECT_EQ(lineAt("a\r\nb\rc\nd", 5), 3u);
  EXPECT_EQ(lineAt("a\r\nb\rc\nd", 7), 4u);
}

// Every carrying code, between characters and signs of every kind, passes the code
// conversion both ways and the multibyte-safe replace unchanged: none is widened, split
// or taken for pattern syntax by its trail byte.
TEST(Recode, EveryCarryingCodeSurvivesTheCodeConversionAndReplace) {
  CarryTable carry;
  std::string all;
  for (char32_t k = 0; k < CarryTable::kCapacity; ++k) {
    const std::uint16_t code = carry.carry(0x20000 + k);
    all += static_cast<char>(code >> 8);
    all += static_cast<char>(code & 0xFF);
    all += (k % 3 == 0) ? "\t" : (k % 3 == 1) ? sj(u8"ア") : "\\";
  }
  EXPECT_EQ(fnEuc2Sjis(fnSjis2Euc(all)), all);
  EXPECT_EQ(fnHan2Zen(all), all);
  EXPECT_EQ(fnReplaceSJis(all, "ZZZ", "y"), all);
  // A replace around them keeps them whole: every tab becomes a comma.
  std::string commas = all;
  for (auto& c : commas) {
    if (c == '\t') c = ',';
  }
  EXPECT_EQ(fnReplaceSJis(all, "\\t", ","), commas);
}

}  // namespace
}  // namespace tesvindo
