#pragma once
// Bytes written as hexadecimal escapes, a form that both the pattern dialect and PCRE2
// read as exactly that byte and never as syntax.

#include <string>
#include <string_view>

namespace tesvindo {

// "\xHH" (upper-case digits) for each byte of `bytes`.
inline std::string hexEscapes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// "\xHH" for the one byte `b`.
inline std::string hexEscape(unsigned char b) {
  const char c = static_cast<char>(b);
  return hexEscapes(std::string_view(&c, 1));
}

}  // namespace tesvindo
