#include "base/key_counts.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace tesvindo {
namespace {

// Random adds and removals over a few thousand keys, key 0 among them, through growth
// and the dropping of gone keys, agree with a map at every step.
TEST(KeyCounts, AgreesWithAMapThroughGrowthAndRemoval) {
  KeyCounts counts;
  std::unordered_map<std::uint64_t, std::uint32_t> expected;
  std::mt19937_64 random(7);
  for (int step = 0; step < 200000; ++step) {
    const std::uint64_t key = step % 97 == 0 ? 0 : random() % 5000 * 0x10001ULL;
    const std::uint64_t stored = key == 0 ? 1 : key;  // key 0 is kept as key 1
    const bool remove = expected[stored] > 0 && random() % 2 == 0;
    counts.add(key, remove ? -1 : 1);
    expected[stored] += remove ? -1 : 1;
    ASSERT_EQ(counts.count(key), expected[stored]) << "step " << step;
  }
  for (const auto& [key, count] : expected) EXPECT_EQ(counts.count(key), count);
  counts.clear();
  EXPECT_EQ(counts.count(1), 0u);
}

}  // namespace
}  // namespace tesvindo
