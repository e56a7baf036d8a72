#pragma once
// UTF-8 byte rules: which byte strings are well-formed UTF-8, and the code points
// they hold.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tesvindo {

// The byte-order mark a UTF-8 file may begin with.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// U+FFFD, which stands for bytes that hold no character.
inline constexpr char32_t kReplacementChar = 0xFFFD;

// Length of the well-formed UTF-8 sequence at k (1 to 4), or 0 when none starts there:
// no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t utf8Length(std::string_view text, std::size_t k);

// The code point of the well-formed sequence of `length` bytes at k.
char32_t utf8CodePoint(std::string_view text, std::size_t k, std::size_t length);

// Appends the UTF-8 form of `cp` (a code point that is no surrogate).
void appendUtf8(std::string& out, char32_t cp);

// Offset of the first byte that starts no well-formed sequence; npos when `text` is
// UTF-8 throughout.
std::size_t firstInvalidUtf8(std::string_view text);

// The byte order of a text that begins with a UTF-16 byte-order mark (FF FE: little
// endian, FE FF: big endian), or nothing. Neither pair begins Shift-JIS or UTF-8 text.
enum class Utf16Order { Little, Big };
std::optional<Utf16Order> utf16Order(std::string_view bytes);

// The UTF-8 form of UTF-16 code units in `bytes` (no byte-order mark): a lone surrogate
// and an odd last byte become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes, Utf16Order order);

}  // namespace tesvindo
