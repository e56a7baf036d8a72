#pragma once
// Counts per 64-bit key, in one open-addressed array: about a third of the memory of
// a node-based map for the hundreds of thousands of keys a large text holds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesvindo {

class KeyCounts {
 public:
  // Adds `delta` to the count of `key`; a count that reaches 0 is gone.
  void add(std::uint64_t key, int delta);

  // The count of `key`, 0 when it has none.
  std::uint32_t count(std::uint64_t key) const;

  void clear();

 private:
  // The slot of `key`, or the first never-used slot of its probe.
  std::size_t find(std::uint64_t key) const;
  void rehash(std::size_t slots);

  std::vector<std::uint64_t> keys_;  // 0: a slot never used
  std::vector<std::uint32_t> counts_;
  std::size_t used_ = 0;  // slots holding a key, with or without a count
  std::size_t live_ = 0;  // keys with a count
};

}  // namespace tesvindo
