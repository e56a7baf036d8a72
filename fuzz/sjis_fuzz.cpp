// Fuzz target: the Shift-JIS / EUC-JP conversion and the UTF-8 / Shift-JIS conversion on
// any bytes.
//
// Property: converting to EUC-JP and back gives the text with its half-width katakana
// widened, and nothing else changed, so a text without them comes back as it was;
// widening is done once and for all (a widened text holds no half-width katakana and
// widens to itself); the EUC-JP form holds exactly the ASCII bytes that stand as
// characters of their own in the widened text, in order, so that a pattern run on it
// never takes part of a double-byte character for an ASCII character; and EUC-JP text
// of ASCII and two-byte characters comes back unchanged from Shift-JIS.
//
// Taken as UTF-8, the bytes become Shift-JIS whose every character code page 932 decodes
// (those it lacks carried in its user-defined area), which passes the EUC-JP round trip
// like any other, and which gives the UTF-8 back: the bytes themselves when they are
// UTF-8, UTF-8 in any case. Taken as Shift-JIS, what code page 932 decodes comes back
// from UTF-8 as the same characters.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/cp932.h"
#include "base/utf8.h"
#include "harness/check.h"
#include "text/carry_table.h"
#include "text/pzconv.h"
#include "text/recode.h"

namespace {

using namespace tesvindo;
using namespace tesvindo::fuzz;

bool hasHalfWidthKana(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); k += charLength(text, k)) {
    if (fnIsHankaku(static_cast<unsigned char>(text[k]))) return true;
  }
  return false;
}

// The ASCII bytes that are characters of their own, in order.
std::string asciiCharacters(std::string_view sjis) {
  std::string out;
  for (std::size_t k = 0; k < sjis.size(); k += charLength(sjis, k)) {
    if (static_cast<unsigned char>(sjis[k]) < 0x80 && charLength(sjis, k) == 1) out += sjis[k];
  }
  return out;
}

std::string asciiBytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x80) out += c;
  }
  return out;
}

// True for EUC-JP text made of ASCII bytes and pairs of bytes in 0xA1-0xFE only.
bool isPlainEuc(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (static_cast<unsigned char>(text[k]) < 0x80) continue;
    if (k + 1 == text.size() || !fnIsEucByte(static_cast<unsigned char>(text[k])) ||
        !fnIsEucByte(static_cast<unsigned char>(text[k + 1]))) {
      return false;
    }
    ++k;
  }
  return true;
}

bool isUtf8(std::string_view text) { return firstInvalidUtf8(text) == std::string_view::npos; }

void checkUtf8Conversion(std::string_view text) {
  CarryTable carry;
  Utf8Reading reading;
  const std::string sjis = utf8ToSjis(text, &carry, reading);
  if (reading.full) return;  // beyond the input sizes run, but not wrong
  fuzzCheck(firstInvalidCp932(sjis) == std::string_view::npos,
            "UTF-8 made Shift-JIS that code page 932 cannot decode");
  fuzzCheck(fnEuc2Sjis(fnSjis2Euc(sjis)) == fnHan2Zen(sjis),
            "the Shift-JIS of UTF-8 did not pass the EUC-JP round trip");
  const std::string back = sjisToUtf8(sjis, &carry);
  fuzzCheck(isUtf8(back), "Shift-JIS to UTF-8 gave no UTF-8");
  fuzzCheck((reading.invalidLine == 0) == isUtf8(text), "bytes that are no UTF-8 not told");
  if (reading.invalidLine == 0) fuzzCheck(back == text, "UTF-8 to Shift-JIS and back changed it");

  // Without a table nothing is carried: every character becomes one of code page 932.
  Utf8Reading substituted;
  fuzzCheck(firstInvalidCp932(utf8ToSjis(text, nullptr, substituted)) == std::string_view::npos,
            "UTF-8 made Shift-JIS that code page 932 cannot decode, without a table");

  // Shift-JIS that code page 932 decodes gives the same characters after a trip through
  // UTF-8 (a NEC or IBM duplicate may come back as the code chosen for its character).
  if (firstInvalidCp932(text) == std::string_view::npos) {
    std::string own(text);
    CarryTable area;
    if (!carryUserDefined(own, area)) return;
    const std::string utf8 = sjisToUtf8(own, &area);
    Utf8Reading again;
    fuzzCheck(sjisToUtf8(utf8ToSjis(utf8, &area, again), &area) == utf8,
              "Shift-JIS to UTF-8 and back changed a character");
    fuzzCheck(sjisToUtf8(text, nullptr) == utf8, "the user-defined area came back changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string wide = fnHan2Zen(text);
  fuzzCheck(!hasHalfWidthKana(wide), "a half-width katakana left after widening");
  fuzzCheck(fnHan2Zen(wide) == wide, "a widened text widened further");
  if (!hasHalfWidthKana(text)) fuzzCheck(wide == text, "widening changed a text without kana");

  const std::string euc = fnSjis2Euc(text);
  fuzzCheck(fnEuc2Sjis(euc) == wide, "Shift-JIS to EUC-JP and back is not the widened text");
  fuzzCheck(asciiBytes(euc) == asciiCharacters(wide),
            "the EUC-JP form's ASCII bytes differ from the text's ASCII characters");

  if (isPlainEuc(text)) {
    fuzzCheck(fnSjis2Euc(fnEuc2Sjis(text)) == text, "EUC-JP to Shift-JIS and back changed it");
  }
  checkUtf8Conversion(text);
  return 0;
}
