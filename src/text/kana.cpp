// Half-width katakana: the byte sets and the widening to full-width katakana.

#include <cstdint>

#include "base/bytes.h"
#include "text/pzconv.h"

namespace tesvindo {
namespace {

// Shift-JIS codes of the full-width characters for the half-width bytes 0xA1-0xDF,
// in byte order; the two sound marks become the spacing marks ゛ and ゜.
constexpr std::uint16_t kKanaTable[63] = {
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145,                                  // 0xA1-0xA5
    0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387,  // 0xA6-0xAE
    0x8362, 0x815B,                                                          // 0xAF-0xB0
    0x8341, 0x8343, 0x8345, 0x8347, 0x8349,                                  // 0xB1-0xB5 ア行
    0x834A, 0x834C, 0x834E, 0x8350, 0x8352,                                  // 0xB6-0xBA カ行
    0x8354, 0x8356, 0x8358, 0x835A, 0x835C,                                  // 0xBB-0xBF サ行
    0x835E, 0x8360, 0x8363, 0x8365, 0x8367,                                  // 0xC0-0xC4 タ行
    0x8369, 0x836A, 0x836B, 0x836C, 0x836D,                                  // 0xC5-0xC9 ナ行
    0x836E, 0x8371, 0x8374, 0x8377, 0x837A,                                  // 0xCA-0xCE ハ行
    0x837D, 0x837E, 0x8380, 0x8381, 0x8382,                                  // 0xCF-0xD3 マ行
    0x8384, 0x8386, 0x8388,                                                  // 0xD4-0xD6 ヤ行
    0x8389, 0x838A, 0x838B, 0x838C, 0x838D,                                  // 0xD7-0xDB ラ行
    0x838F, 0x8393,                                                          // 0xDC-0xDD ワン
    0x814A, 0x814B,                                                          // 0xDE-0xDF ゛゜
};

constexpr unsigned char kDakuten = 0xDE;
constexpr unsigned char kHandakuten = 0xDF;
constexpr std::uint16_t kVu = 0x8394;  // ヴ, the one voiced form that is not its base plus 1

// Full-width code of the half-width byte at `k`, merged with a sound mark right after
// it where JIS X 0208 has the combined character; `used` tells whether the mark was taken.
std::uint16_t widen(std::string_view text, std::size_t k, bool& used) {
  const auto b = static_cast<unsigned char>(text[k]);
  const std::uint16_t code = kKanaTable[b - 0xA1];
  const auto mark = k + 1 < text.size() ? static_cast<unsigned char>(text[k + 1]) : 0;
  used = (mark == kDakuten && fnIsDakuKana(b)) || (mark == kHandakuten && fnIsHandakuKana(b));
  if (!used) return code;
  if (mark == kHandakuten) return code + 2;
  return b == 0xB3 ? kVu : code + 1;
}

}  // namespace

bool fnIsHankaku(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }

bool fnIsDakuKana(unsigned char b) {
  return b == 0xB3 || (b >= 0xB6 && b <= 0xC4) || (b >= 0xCA && b <= 0xCE);
}

bool fnIsHandakuKana(unsigned char b) { return b >= 0xCA && b <= 0xCE; }

std::string fnHan2Zen(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  std::size_t k = 0;
  while (k < text.size()) {
    const std::size_t len = charLength(text, k);
    if (len == 2 || !fnIsHankaku(static_cast<unsigned char>(text[k]))) {
      out.append(text.substr(k, len));
      k += len;
      continue;
    }
    bool used = false;
    const std::uint16_t code = widen(text, k, used);
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
    k += used ? 2 : 1;
  }
  return out;
}

}  // namespace tesvindo
