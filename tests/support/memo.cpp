/*
 * Replaces the elapsed seconds in a UTF-8 memo with "N", in two passes for its two wordings, so
 * that a test can compare the text whole however long the run took.
 */
#include "support/memo.h"

#include <cctype>
#include <utility>

#include "support/sjis.h"

namespace tesvindo::test {

namespace {

// `memo` with every run of digits between `before` and `after` written as "N".
std::string withoutDigits(std::string memo, const std::string& before, const std::string& after) {
  for (std::size_t k = memo.find(before); k != std::string::npos; k = memo.find(before, k)) {
    const std::size_t digits = k + before.size();
    std::size_t end = digits;
    while (end < memo.size() && std::isdigit(static_cast<unsigned char>(memo[end]))) ++end;
    // Without a digit, or with other text after the digits, the memo stays as it is: "は12秒です。"
    // becomes "はN秒です。", but "は1.5秒です。" is kept.
    if (end > digits && memo.compare(end, after.size(), after) == 0) {
      memo.replace(digits, end - digits, "N");
    }
    // Going on past `before` keeps the search from finding the same place forever; the replacement
    // starts here, so the index still holds.
    k = digits;
  }
  return memo;
}

}  // namespace

std::string withoutSeconds(std::string memo) {
  memo = withoutDigits(std::move(memo), u8s(u8"以上の処理に要した時間は"), u8s(u8"秒です。"));
  return withoutDigits(std::move(memo), u8s(u8"、所要時間: "), u8s(u8"秒、"));
}

}  // namespace tesvindo::test
