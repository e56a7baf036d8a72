/*
 * Converts test texts between UTF-8 and Shift-JIS on top of the system layer's converters, and
 * makes bytes readable for failure messages.
 */
#include "support/sjis.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/system.h"

namespace tesvindo::test {

std::string sj(std::u8string_view utf8text) {
  std::string in(reinterpret_cast<const char*>(utf8text.data()), utf8text.size());
  std::string out;
  if (!utf8ToCp932(in, out)) {
    // ADD_FAILURE does not stop the test, so the caller still gets whatever `out` holds.
    ADD_FAILURE() << "not convertible to Shift-JIS: " << in;
  }
  return out;
}

std::string utf8(std::string_view sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    // Bytes 0xA1 to 0xDF are single-byte katakana and so not lead bytes. A lead byte at the very
    // end is tried alone.
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    size_t n = (lead && i + 1 < sjis.size()) ? 2 : 1;
    std::string piece;
    if (cp932ToUtf8(sjis.substr(i, n), piece)) {
      out += piece;
    } else {
      // A pair that does not decode is escaped whole, both bytes.
      for (size_t j = i; j < i + n; ++j) {
        char h[8];
        std::snprintf(h, sizeof h, "\\x%02X", (unsigned char)sjis[j]);
        out += h;
      }
    }
    i += n;
  }
  return out;
}

std::string sjLines(const std::vector<std::u8string>& lines) {
  std::string out;
  for (const auto& l : lines) out += sj(l) + "\r\n";
  return out;
}

std::string hex(std::string_view bytes) {
  std::string out;
  char h[4];
  for (unsigned char c : bytes) {
    std::snprintf(h, sizeof h, "%02X ", c);
    out += h;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace tesvindo::test
