#pragma once
// Shift-JIS <-> EUC-JP conversion and widening of half-width katakana.

#include <string>
#include <string_view>

namespace tesvindo {

// The kana mode fnSjis2Euc works in: 1, widen half-width katakana first.
constexpr int fnKanaMode() { return 1; }

// Shift-JIS code of the JIS X 0208 pair; empty when the row lies outside 0x21-0x7E.
std::string fnJis2Sjis(unsigned char row, unsigned char cell);

// JIS row and cell of a Shift-JIS pair (no range test).
std::string fnSjis2Jis(unsigned char lead, unsigned char trail);

bool fnIsHankaku(unsigned char b);      // 0xA1-0xDF
bool fnIsDakuKana(unsigned char b);     // takes the voiced mark
bool fnIsHandakuKana(unsigned char b);  // takes the semi-voiced mark
bool fnIsEucByte(unsigned char b);      // 0xA1-0xFE

// Every half-width katakana widened, sound marks merged where a combined form exists.
std::string fnHan2Zen(std::string_view text);

// EUC-JP to Shift-JIS. Decodes the carrying form of fnSjis2Euc (0x8F and two bytes
// in 0xA1-0xB0); any other 0x8F, and a byte in 0xA1-0xFE not followed by a second one,
// is copied as it stands.
std::string fnEuc2Sjis(std::string_view text);

// True when `text` holds only ASCII and pairs of lead 0x81-0x9F/0xE0-0xEF and trail
// 0x40-0x7E/0x80-0xFC: fnSjis2Euc then carries and widens nothing and gives as many
// bytes, and fnEuc2Sjis gives `text` back.
bool roundTripsAsIs(std::string_view text);

// Shift-JIS to EUC-JP, half-width katakana widened first. A byte without an EUC-JP
// form of its own (each byte of a pair outside JIS X 0208's lead 0x81-0x9F/0xE0-0xEF
// and trail 0x40-0x7E/0x80-0xFC, a cut lead byte, 0xFD, 0xFE) is carried as 0x8F and
// its high and low nibble, each as 0xA1 plus its value; no byte of that form is ASCII
// and fnEuc2Sjis gives it back unchanged. Control bytes and NUL pass as they are.
std::string fnSjis2Euc(std::string_view text);

}  // namespace tesvindo
