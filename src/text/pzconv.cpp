// Shift-JIS <-> EUC-JP conversion by the JIS X 0208 arithmetic.

#include "text/pzconv.h"

#include "base/bytes.h"

namespace tesvindo {
namespace {

// Carrying form of a byte that has no EUC-JP form of its own: 0x8F, then the high
// and the low nibble each as 0xA1 plus its value.
constexpr unsigned char kCarry = 0x8F;
constexpr unsigned char kNibble0 = 0xA1;
constexpr unsigned char kNibble15 = 0xB0;
constexpr unsigned char kKanaPrefix = 0x8E;  // EUC-JP prefix of a half-width katakana

// fnSjis2Euc widens unconditionally: the kana mode never changes.
static_assert(fnKanaMode() == 1);

bool isNibble(unsigned char b) { return b >= kNibble0 && b <= kNibble15; }

// True for the pairs the JIS arithmetic carries to a JIS X 0208 cell and back to
// themselves: lead 0x81-0x9F or 0xE0-0xEF, trail 0x40-0x7E or 0x80-0xFC.
bool isJisPair(unsigned char lead, unsigned char trail) {
  const bool leadOk = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
  return leadOk && isTrailByteValue(trail);
}

void appendCarried(std::string& out, unsigned char b) {
  out += static_cast<char>(kCarry);
  out += static_cast<char>(kNibble0 + (b >> 4));
  out += static_cast<char>(kNibble0 + (b & 0x0F));
}

// Appends the Shift-JIS pair of a JIS row and cell; the row must lie in 0x21-0x7E.
void appendSjis(std::string& out, unsigned char row, unsigned char cell) {
  unsigned char trail;
  if (row % 2 == 1) {
    trail = static_cast<unsigned char>(cell + (cell < 0x60 ? 0x1F : 0x20));
  } else {
    trail = static_cast<unsigned char>(cell + 0x7E);
  }
  const auto lead = static_cast<unsigned char>((row + 1) / 2 + (row < 0x5F ? 0x70 : 0xB0));
  out += static_cast<char>(lead);
  out += static_cast<char>(trail);
}

// Appends the EUC-JP form of the Shift-JIS character of length `len` at k.
void appendEuc(std::string& out, std::string_view text, std::size_t k, std::size_t len) {
  const auto b = static_cast<unsigned char>(text[k]);
  if (len == 2) {
    const auto trail = static_cast<unsigned char>(text[k + 1]);
    if (isJisPair(b, trail)) {
      const std::string jis = fnSjis2Jis(b, trail);
      out += static_cast<char>(static_cast<unsigned char>(jis[0]) + 0x80);
      out += static_cast<char>(static_cast<unsigned char>(jis[1]) + 0x80);
    } else {
      appendCarried(out, b);
      appendCarried(out, trail);
    }
  } else if (isLeadByte(b) || b == 0xFD || b == 0xFE) {
    appendCarried(out, b);  // a cut character, or a byte EUC-JP would read as a lead byte
  } else if (fnIsHankaku(b)) {
    out += static_cast<char>(kKanaPrefix);
    out += static_cast<char>(b);
  } else {
    out += static_cast<char>(b);
  }
}

}  // namespace

std::string fnJis2Sjis(unsigned char row, unsigned char cell) {
  std::string out;
  if (row < 0x21 || row > 0x7E) return out;
  appendSjis(out, row, cell);
  return out;
}

std::string fnSjis2Jis(unsigned char lead, unsigned char trail) {
  auto row = static_cast<unsigned char>((lead <= 0x9F ? lead - 0x70 : lead - 0xB0) * 2);
  if (trail < 0x9F) --row;
  unsigned char cell;
  if (trail < 0x7F) {
    cell = static_cast<unsigned char>(trail - 0x1F);
  } else if (trail < 0x9F) {
    cell = static_cast<unsigned char>(trail - 0x20);
  } else {
    cell = static_cast<unsigned char>(trail - 0x7E);
  }
  return {static_cast<char>(row), static_cast<char>(cell)};
}

bool fnIsEucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }

std::string fnEuc2Sjis(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t k = 0;
  while (k < text.size()) {
    const auto b = static_cast<unsigned char>(text[k]);
    const auto next = k + 1 < text.size() ? static_cast<unsigned char>(text[k + 1]) : 0;
    const auto third = k + 2 < text.size() ? static_cast<unsigned char>(text[k + 2]) : 0;
    if (b == kCarry && isNibble(next) && isNibble(third)) {
      out += static_cast<char>(((next - kNibble0) << 4) | (third - kNibble0));
      k += 3;
    } else if (fnIsEucByte(b) && fnIsEucByte(next)) {
      appendSjis(out, b - 0x80, next - 0x80);
      k += 2;
    } else if (b == kKanaPrefix && fnIsHankaku(next)) {
      out += static_cast<char>(next);
      k += 2;
    } else {
      // Also a broken pair (an EUC-JP byte without a second one) keeps its byte and
      // leaves the byte after it alone.
      out += static_cast<char>(b);
      k += 1;
    }
  }
  return out;
}

bool roundTripsAsIs(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto b = static_cast<unsigned char>(text[k]);
    if (b < 0x80) continue;
    if (k + 1 == text.size() || !isJisPair(b, static_cast<unsigned char>(text[k + 1]))) {
      return false;
    }
    ++k;
  }
  return true;
}

std::string fnSjis2Euc(std::string_view text) {
  const std::string wide = fnHan2Zen(text);
  std::string out;
  out.reserve(wide.size() + wide.size() / 8);
  for (std::size_t k = 0; k < wide.size();) {
    const std::size_t len = charLength(wide, k);
    appendEuc(out, wide, k, len);
    k += len;
  }
  return out;
}

}  // namespace tesvindo
