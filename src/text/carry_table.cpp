#include "text/carry_table.h"

#include <array>
#include <string_view>

namespace tesvindo {
namespace {

constexpr unsigned char kFirstLead = 0xF0;
constexpr std::size_t kLeads = 10;

// Trail bytes in the order their codes are given: the bytes above ASCII, then ASCII
// letters, then the other ASCII signs, those with a meaning in patterns, paths and
// directives last.
constexpr std::string_view kAsciiTrails =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz@_`~^[]{}|\\";

constexpr std::size_t kTrails = 188;

const std::array<unsigned char, kTrails>& trailOrder() {
  static const std::array<unsigned char, kTrails> order = [] {
    std::array<unsigned char, kTrails> o{};
    std::size_t n = 0;
    for (unsigned b = 0x80; b <= 0xFC; ++b) o[n++] = static_cast<unsigned char>(b);
    for (const char c : kAsciiTrails) o[n++] = static_cast<unsigned char>(c);
    return o;
  }();
  return order;
}

// Position of each trail byte in trailOrder, or -1.
const std::array<int, 256>& trailRank() {
  static const std::array<int, 256> rank = [] {
    std::array<int, 256> r;
    r.fill(-1);
    for (std::size_t k = 0; k < kTrails; ++k) r[trailOrder()[k]] = static_cast<int>(k);
    return r;
  }();
  return rank;
}

// Codes are given trail rank by trail rank, each over the ten lead bytes.
std::uint16_t codeOfSlot(std::size_t slot) {
  const unsigned lead = kFirstLead + slot % kLeads;
  return static_cast<std::uint16_t>(lead << 8 | trailOrder()[slot / kLeads]);
}

}  // namespace

static_assert(kAsciiTrails.size() + (0xFC - 0x80 + 1) == kTrails);
static_assert(CarryTable::kCapacity == kTrails * kLeads);

std::uint16_t CarryTable::carry(char32_t cp) {
  const auto known = codes_.find(cp);
  if (known != codes_.end()) return known->second;
  if (chars_.size() == kCapacity) return 0;
  const std::uint16_t code = codeOfSlot(chars_.size());
  chars_.push_back(cp);
  codes_.emplace(cp, code);
  return code;
}

char32_t CarryTable::carried(std::uint16_t code) const {
  const unsigned lead = code >> 8;
  const int rank = trailRank()[code & 0xFF];
  if (lead < kFirstLead || lead >= kFirstLead + kLeads || rank < 0) return 0;
  const std::size_t slot = static_cast<std::size_t>(rank) * kLeads + (lead - kFirstLead);
  return slot < chars_.size() ? chars_[slot] : 0;
}

}  // namespace tesvindo
