#include "support/memo.h"

#include <regex>

#include "support/sjis.h"

namespace tesvindo::test {

std::string anySeconds(const std::string& memo) {
  static const std::regex seconds(u8s(u8"時間は[0-9]+秒です。"));
  return std::regex_replace(memo, seconds, u8s(u8"時間はN秒です。"));
}

}  // namespace tesvindo::test
