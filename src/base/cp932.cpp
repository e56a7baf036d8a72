#include "base/cp932.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/lines.h"
#include "base/threads.h"

namespace tesvindo {
namespace {

constexpr char32_t kHalfWidthFirst = 0xFF61;  // ｡, the character of 0xA1

// Row of kRows for each lead byte, or -1.
const std::array<int, 256>& rowOfLead() {
  static const std::array<int, 256> rows = [] {
    std::array<int, 256> r;
    r.fill(-1);
    for (std::size_t k = 0; k < cp932::kLeadCount; ++k) r[cp932::kLeads[k]] = static_cast<int>(k);
    return r;
  }();
  return rows;
}

// (code point, code) of every character, sorted by code point, with the code chosen.
const std::vector<std::pair<char32_t, std::uint16_t>>& codesByChar() {
  static const auto codes = [] {
    std::vector<std::pair<char32_t, std::uint16_t>> c;
    const std::uint16_t* decodeOnlyEnd = cp932::kDecodeOnly + cp932::kDecodeOnlyCount;
    for (std::size_t row = 0; row < cp932::kLeadCount; ++row) {
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        const int index = trailIndex(static_cast<unsigned char>(trail));
        if (index < 0 || cp932::kRows[row][index] == 0) continue;
        const auto code = static_cast<std::uint16_t>(cp932::kLeads[row] << 8 | trail);
        if (std::binary_search(cp932::kDecodeOnly, decodeOnlyEnd, code)) continue;
        c.emplace_back(cp932::kRows[row][index], code);
      }
    }
    std::sort(c.begin(), c.end());
    return c;
  }();
  return codes;
}

bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

char32_t cp932Char(std::string_view text, std::size_t k, std::size_t& length) {
  const auto b = static_cast<unsigned char>(text[k]);
  length = 1;
  if (b < 0x80) return b;
  if (b >= 0xA1 && b <= 0xDF) return kHalfWidthFirst + (b - 0xA1);
  if (!isLead(b) || k + 1 >= text.size()) return kNoChar;
  const int index = trailIndex(static_cast<unsigned char>(text[k + 1]));
  if (index < 0) return kNoChar;
  length = 2;
  if (isUserDefinedLead(b)) {
    return kUserDefinedFirst + static_cast<char32_t>((b - 0xF0) * cp932::kTrailCount + index);
  }
  const int row = rowOfLead()[b];
  if (row < 0 || cp932::kRows[row][index] == 0) return kNoChar;
  return cp932::kRows[row][index];
}

int cp932Code(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= kHalfWidthFirst && cp <= kHalfWidthFirst + (0xDF - 0xA1)) {
    return static_cast<int>(0xA1 + (cp - kHalfWidthFirst));
  }
  if (cp >= kUserDefinedFirst && cp < kUserDefinedFirst + kUserDefinedCodes) {
    const auto index = static_cast<int>(cp - kUserDefinedFirst);
    const int trail = index % static_cast<int>(cp932::kTrailCount);
    return (0xF0 + index / static_cast<int>(cp932::kTrailCount)) << 8 |
           (trail < 0x3F ? 0x40 + trail : 0x41 + trail);
  }
  const auto& codes = codesByChar();
  const auto found =
      std::lower_bound(codes.begin(), codes.end(), std::make_pair(cp, std::uint16_t{0}));
  if (found == codes.end() || found->first != cp) return -1;
  return found->second;
}

int cp932BestFit(char32_t cp) {
  switch (cp) {
    case 0x301C:  // WAVE DASH; code page 932 reads 0x8160 as FULLWIDTH TILDE
      return 0x8160;
    case 0x2016:  // DOUBLE VERTICAL LINE; PARALLEL TO
      return 0x8161;
    case 0x2212:  // MINUS SIGN; FULLWIDTH HYPHEN-MINUS
      return 0x817C;
    case 0x00A2:  // CENT SIGN; FULLWIDTH CENT SIGN
      return 0x8191;
    case 0x00A3:  // POUND SIGN; FULLWIDTH POUND SIGN
      return 0x8192;
    case 0x00AC:  // NOT SIGN; FULLWIDTH NOT SIGN
      return 0x81CA;
    default:
      return -1;
  }
}

void appendCp932(std::string& out, int code) {
  if (code > 0xFF) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

namespace {

// One bit per two-byte code (lead << 8 | trail): set when cp932Char reads it.
const std::array<std::uint64_t, 1024>& validPairs() {
  static const std::array<std::uint64_t, 1024> bits = [] {
    std::array<std::uint64_t, 1024> b{};
    char pair[2];
    for (unsigned code = 0x8100; code <= 0xFFFF; ++code) {
      pair[0] = static_cast<char>(code >> 8);
      pair[1] = static_cast<char>(code & 0xFF);
      std::size_t length = 0;
      if (cp932Char(std::string_view(pair, 2), 0, length) != kNoChar && length == 2) {
        b[code >> 6] |= std::uint64_t{1} << (code & 63);
      }
    }
    return b;
  }();
  return bits;
}

}  // namespace

namespace {

// firstInvalidCp932 of a text checked in one go.
std::size_t firstInvalidIn(std::string_view text) {
  const auto& pairs = validPairs();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t k = 0; k < size;) {
    const unsigned char b = bytes[k];
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
      ++k;
      continue;
    }
    if (k + 1 >= size) return k;
    const unsigned code = static_cast<unsigned>(b) << 8 | bytes[k + 1];
    if ((pairs[code >> 6] >> (code & 63) & 1) == 0) return k;
    k += 2;
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t firstInvalidCp932(std::string_view text, std::size_t partBytes,
                              std::size_t maxThreads) {
  if (text.size() / 2 < partBytes) return firstInvalidIn(text);
  const std::vector<std::size_t> starts =
      partsAtLineFeeds(text, std::max<std::size_t>(1, text.size() / partBytes));
  if (threadsFor(starts.size(), maxThreads) < 2) return firstInvalidIn(text);
  // The first invalid character of each part; the text's is that of the first part
  // that has one. No character holds a line feed (no trail byte is one), so a walk of
  // the characters that has come as far as a part's start without an invalid one
  // stands there.
  std::vector<std::size_t> found(starts.size(), std::string_view::npos);
  eachPart(starts.size(), maxThreads, [&](std::size_t k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    const std::size_t at = firstInvalidIn(text.substr(starts[k], end - starts[k]));
    if (at != std::string_view::npos) found[k] = starts[k] + at;
  });
  for (const std::size_t at : found) {
    if (at != std::string_view::npos) return at;
  }
  return std::string_view::npos;
}

}  // namespace tesvindo
