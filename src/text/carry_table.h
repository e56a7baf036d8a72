#pragma once
// Characters that Shift-JIS cannot hold, carried through a run in the codes of its
// user-defined area (lead bytes 0xF0-0xF9): each distinct character gets one code, kept
// for the run, by which it is written back at the end.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tesvindo {

class CarryTable {
 public:
  // Every code of the user-defined area: 10 lead bytes times 188 trail bytes.
  static constexpr std::size_t kCapacity = 1880;

  // The code (lead << 8 | trail) that carries `cp`, given one when `cp` has none yet;
  // 0 when every code is taken. Codes are given with trail bytes 0x80-0xFC first,
  // which no pattern or ASCII rule can take for syntax, and those that look like ASCII
  // letters and signs only beyond the first 1,250.
  std::uint16_t carry(char32_t cp);

  // The character carried by `code`; 0 when the code carries none.
  char32_t carried(std::uint16_t code) const;

  // How many characters are carried.
  std::size_t size() const { return chars_.size(); }

 private:
  std::unordered_map<char32_t, std::uint16_t> codes_;
  std::vector<char32_t> chars_;  // by the order the codes are given in
};

}  // namespace tesvindo
