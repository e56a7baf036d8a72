#pragma once
// Test helpers for Shift-JIS byte strings. Test sources are UTF-8; Japanese literals
// are written as u8"..." and converted here at run time, so no compiler charset
// setting decides which bytes a test sees.

#include <string>
#include <string_view>
#include <vector>

namespace tesvindo::test {

// UTF-8 to Shift-JIS (code page 932). Fails the running test on a character that
// code page 932 lacks.
std::string sj(std::u8string_view utf8);

// Shift-JIS to UTF-8 for readable failure messages; undecodable bytes as \xHH.
std::string utf8(std::string_view sjis);

// Lines joined with CR LF after each, converted to Shift-JIS.
std::string sjLines(const std::vector<std::u8string>& lines);

// The UTF-8 bytes of a u8 literal as a plain string, for comparisons with utf8().
inline std::string u8s(std::u8string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// Bytes as hex, for comparisons of binary texts.
std::string hex(std::string_view bytes);

}  // namespace tesvindo::test
