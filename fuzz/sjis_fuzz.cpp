// Fuzz target: the Shift-JIS / EUC-JP conversion on any bytes.
//
// Property: converting to EUC-JP and back gives the text with its half-width katakana
// widened, and nothing else changed, so a text without them comes back as it was;
// widening is done once and for all (a widened text holds no half-width katakana and
// widens to itself); the EUC-JP form holds exactly the ASCII bytes that stand as
// characters of their own in the widened text, in order, so that a pattern run on it
// never takes part of a double-byte character for an ASCII character; and EUC-JP text
// of ASCII and two-byte characters comes back unchanged from Shift-JIS.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "harness/check.h"
#include "text/pzconv.h"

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
  return 0;
}
