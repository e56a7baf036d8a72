#pragma once
// Byte classification of Shift-JIS (code page 932) texts.

#include <cstddef>
#include <string_view>

namespace tesvindo {

enum class ByteClass { Single, Lead, Trail };

// True for the lead-byte values of code page 932: 0x81-0x9F and 0xE0-0xFC.
constexpr bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True for the bytes a pattern's \w matches in our byte-wise matching: ASCII letters,
// digits and "_".
constexpr bool isWordByte(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}

// True for the values a trail byte takes in valid Shift-JIS: 0x40-0x7E and 0x80-0xFC.
constexpr bool isTrailByteValue(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Class of the byte at position k of `text`, counted from the start of `text`:
// a zero byte is single; a byte preceded by an odd run of lead-byte values is a
// trail byte; otherwise it is a lead byte if its value is one, else single.
ByteClass byteClass(std::string_view text, std::size_t k);

// True when the byte at k is not a trail byte (k == text.size() counts as a boundary).
bool isCharBoundary(std::string_view text, std::size_t k);

// isCharBoundary for a text in which `from` <= k is already known to be a
// boundary: only the lead-byte run between `from` and k is looked at, so a
// forward scan that keeps `from` close behind k classifies in linear time.
bool isCharBoundaryFrom(std::string_view text, std::size_t from, std::size_t k);

// Length of the character that starts at boundary k: 2 for a lead byte that has a
// non-zero byte after it, else 1. Walking a text with it visits exactly the
// boundaries that byteClass reports.
inline std::size_t charLength(std::string_view text, std::size_t k) {
  if (isLeadByte(static_cast<unsigned char>(text[k])) && k + 1 < text.size() && text[k + 1] != 0) {
    return 2;
  }
  return 1;
}

// Length of the character that starts at boundary k when only a valid trail byte
// completes a pair: 2 for a lead byte followed by isTrailByteValue, else 1. Unlike
// charLength, every byte below 0x40 (blanks, digits, punctuation, line breaks) is
// a character of its own, also right after a cut character, so a scan may look for
// such bytes one by one.
inline std::size_t strictCharLength(std::string_view text, std::size_t k) {
  if (k + 1 >= text.size() || !isLeadByte(static_cast<unsigned char>(text[k]))) return 1;
  return isTrailByteValue(static_cast<unsigned char>(text[k + 1])) ? 2 : 1;
}

}  // namespace tesvindo
