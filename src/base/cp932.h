#pragma once
// Code page 932 (Shift-JIS as Windows and iconv's "CP932" read it) against Unicode:
// the character each code stands for, and the one code chosen for each character,
// whose decoding gives that character back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tesvindo {

namespace cp932 {

// Trail bytes 0x40-0x7E and 0x80-0xFC, in this order.
inline constexpr std::size_t kTrailCount = 188;

// The generated table (cp932_table.cpp): the lead bytes that have characters outside
// the user-defined area, in ascending order; for each, the code point of every trail
// byte (0: no character); and the codes that decode to a character for which another
// code is chosen (NEC and IBM duplicates), in ascending order.
extern const unsigned char kLeads[];
extern const std::size_t kLeadCount;
extern const char16_t kRows[][kTrailCount];
extern const std::uint16_t kDecodeOnly[];
extern const std::size_t kDecodeOnlyCount;

}  // namespace cp932

// The user-defined area: lead bytes 0xF0-0xF9 with every trail byte, 1,880 codes that
// stand for U+E000-U+E757 in order.
inline constexpr std::size_t kUserDefinedCodes = 1880;
inline constexpr char32_t kUserDefinedFirst = 0xE000;

constexpr bool isUserDefinedLead(unsigned char b) { return b >= 0xF0 && b <= 0xF9; }

// Index 0-187 of a trail byte among 0x40-0x7E, 0x80-0xFC; -1 for any other byte.
constexpr int trailIndex(unsigned char b) {
  if (b >= 0x40 && b <= 0x7E) return b - 0x40;
  if (b >= 0x80 && b <= 0xFC) return b - 0x41;
  return -1;
}

// Stands for no character.
inline constexpr char32_t kNoChar = 0x110000;

// The code point of the code page 932 character at k of `text`, or kNoChar when the bytes
// there hold none (an undefined code, a lead byte without its trail byte, 0x80, 0xA0,
// 0xFD-0xFF). `length` receives the bytes it takes: 2 for a lead byte followed by a
// trail byte value, else 1.
char32_t cp932Char(std::string_view text, std::size_t k, std::size_t& length);

// The code chosen for `cp` (a byte below 0x100, or lead << 8 | trail), whose decoding
// gives `cp` back; -1 when code page 932 has none. The user-defined area counts.
int cp932Code(char32_t cp);

// The code of the character code page 932 writes for `cp` where it has no code of its
// own but a close one that JIS X 0208 maps to `cp` (what a Mac or Linux input method
// types): WAVE DASH, DOUBLE VERTICAL LINE, MINUS SIGN, CENT, POUND and NOT SIGN. -1 for
// any other character.
int cp932BestFit(char32_t cp);

// Appends the one or two bytes of `code` (as cp932Code gives it).
void appendCp932(std::string& out, int code);

// A text is checked in parts of about this many bytes, at once on up to as many
// threads as the machine runs.
inline constexpr std::size_t kCheckPartBytes = std::size_t{1} << 19;

// Offset of the first character that code page 932 cannot decode; npos when every
// byte of `text` belongs to a character. A text of several parts of `partBytes` is
// checked on threadsFor(parts, maxThreads) threads.
std::size_t firstInvalidCp932(std::string_view text, std::size_t partBytes = kCheckPartBytes,
                              std::size_t maxThreads = 0);

}  // namespace tesvindo
