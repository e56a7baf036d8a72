/*
 * Checks, decodes and encodes UTF-8, and turns UTF-16 bytes into UTF-8. Validation comes first:
 * utf8Length judges one sequence, firstInvalidUtf8 steps through a text with it, and utf8CodePoint
 * decodes without any check, so it needs a length that utf8Length gave. The functions share no
 * state.
 */
#include "base/utf8.h"

namespace tesvindo {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Reads text[k] unchecked, so k must lie inside the text.
std::size_t utf8Length(std::string_view text, std::size_t k) {
  const auto b = static_cast<unsigned char>(text[k]);
  if (b < 0x80) return 1;
  std::size_t length;
  // The second byte's range rules out overlong forms, surrogates and code points
  // beyond U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    // E0 9F BF would spell U+07FF, which fits two bytes; E0 A0 80 is U+0800, the first to need
    // three.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed; this also keeps the reads below
  // in bounds.
  if (k + length > text.size()) return 0;
  const auto second = static_cast<unsigned char>(text[k + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[k + i]))) return 0;
  }
  return length;
}

char32_t utf8CodePoint(std::string_view text, std::size_t k, std::size_t length) {
  // Indexed by length, 1 to 4; the mask strips the length marker from the lead byte.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(text[k]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[k + i]) & 0x3F);
  }
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::size_t firstInvalidUtf8(std::string_view text) {
  for (std::size_t k = 0; k < text.size();) {
    // ASCII runs are most of a text.
    if (static_cast<unsigned char>(text[k]) < 0x80) {
      ++k;
      continue;
    }
    const std::size_t length = utf8Length(text, k);
    if (length == 0) return k;
    k += length;
  }
  return std::string_view::npos;
}

std::optional<Utf16Order> utf16Order(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Order::Little;
  if (bytes.starts_with("\xFE\xFF")) return Utf16Order::Big;
  return std::nullopt;
}

std::string utf16ToUtf8(std::string_view bytes, Utf16Order order) {
  const auto unitAt = [&](std::size_t k) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[k]);
    const auto second = static_cast<unsigned char>(bytes[k + 1]);
    return order == Utf16Order::Little ? char32_t(first | second << 8)
                                       : char32_t(first << 8 | second);
  };
  std::string out;
  // A two-byte unit grows to three bytes at most, as a pair's four bytes become four.
  out.reserve(bytes.size() * 3 / 2);
  std::size_t k = 0;
  for (; k + 1 < bytes.size(); k += 2) {
    const char32_t unit = unitAt(k);
    if (unit >= 0xD800 && unit <= 0xDBFF && k + 3 < bytes.size()) {
      const char32_t low = unitAt(k + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        // Skips the low half; the loop's own step skips the high one.
        k += 2;
        continue;
      }
    }
    // Only the lone surrogate is consumed, so the unit after it is still read in its own right.
    appendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacementChar : unit);
  }
  if (k < bytes.size()) appendUtf8(out, kReplacementChar);  // an odd last byte
  return out;
}

}  // namespace tesvindo
