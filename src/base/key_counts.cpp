#include "base/key_counts.h"

namespace tesvindo {
namespace {

constexpr std::size_t kFirstSlots = 1024;

// Key 0 marks a free slot; the key it would be shares the count of key 1, which only
// makes a count larger than it should be.
std::uint64_t stored(std::uint64_t key) { return key == 0 ? 1 : key; }

std::size_t spread(std::uint64_t key) {
  return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> 20);
}

}  // namespace

std::size_t KeyCounts::find(std::uint64_t key) const {
  const std::size_t mask = keys_.size() - 1;
  std::size_t k = spread(key) & mask;
  while (keys_[k] != 0 && keys_[k] != key) k = (k + 1) & mask;
  return k;
}

void KeyCounts::rehash(std::size_t slots) {
  std::vector<std::uint64_t> oldKeys(slots, 0);
  std::vector<std::uint32_t> oldCounts(slots, 0);
  oldKeys.swap(keys_);
  oldCounts.swap(counts_);
  used_ = 0;
  for (std::size_t j = 0; j < oldKeys.size(); ++j) {
    if (oldCounts[j] == 0) continue;
    const std::size_t k = find(oldKeys[j]);
    keys_[k] = oldKeys[j];
    counts_[k] = oldCounts[j];
    ++used_;
  }
}

void KeyCounts::add(std::uint64_t key, int delta) {
  key = stored(key);
  if (keys_.empty()) rehash(kFirstSlots);
  std::size_t k = find(key);
  if (keys_[k] == 0) {
    if (delta <= 0) return;
    // At most three quarters used, counting keys whose counts are gone: grow when
    // the live keys alone fill half, else drop the gone ones.
    if ((used_ + 1) * 4 > keys_.size() * 3) {
      rehash(live_ * 2 >= keys_.size() ? keys_.size() * 2 : keys_.size());
      k = find(key);
    }
    keys_[k] = key;
    ++used_;
  }
  std::uint32_t& count = counts_[k];
  const bool wasLive = count != 0;
  count = static_cast<std::uint32_t>(static_cast<std::int64_t>(count) + delta);
  if (wasLive && count == 0) --live_;
  if (!wasLive && count != 0) ++live_;
}

std::uint32_t KeyCounts::count(std::uint64_t key) const {
  if (keys_.empty()) return 0;
  return counts_[find(stored(key))];
}

void KeyCounts::clear() {
  std::vector<std::uint64_t>().swap(keys_);
  std::vector<std::uint32_t>().swap(counts_);
  used_ = 0;
  live_ = 0;
}

}  // namespace tesvindo
