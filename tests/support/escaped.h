#pragma once
// Bytes readable in a failure message.

#include <string>
#include <string_view>

namespace tesvindo::test {

// Printable ASCII as it is; every other byte, and the backslash, as \xHH.
inline std::string escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += c;
    } else {
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 0x0F]};
    }
  }
  return out;
}

}  // namespace tesvindo::test
