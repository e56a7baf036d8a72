/*
 * Masks the digits between two fixed phrases, so that 12秒 and 3秒 both become N秒.
 */
#include "support/memo.h"

#include <cctype>

#include "support/sjis.h"

namespace tesvindo::test {

std::string withoutSeconds(std::string memo) {
  const std::string before = u8s(u8"以上の処理に要した時間は"), after = u8s(u8"秒です。");
  for (std::size_t k = memo.find(before); k != std::string::npos; k = memo.find(before, k)) {
    const std::size_t digits = k + before.size();
    std::size_t end = digits;
    while (end < memo.size() && std::isdigit(static_cast<unsigned char>(memo[end]))) ++end;
    if (end > digits && memo.compare(end, after.size(), after) == 0) {
      memo.replace(digits, end - digits, "N");
    }
    // Going on from `digits`, past the phrase just found, moves the search forward even when
    // nothing was replaced.
    k = digits;
  }
  return memo;
}

}  // namespace tesvindo::test
