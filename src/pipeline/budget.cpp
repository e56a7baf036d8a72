#include "pipeline/budget.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/replace.h"
#include "pipeline/messages.h"

namespace tesvindo {
namespace {

constexpr std::size_t kShownBytes = 100;

// What a message shows of a found text: its first line that holds anything, cut to
// kShownBytes at a character boundary.
std::string shownFound(std::string_view found) {
  const std::size_t start = found.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return {};
  std::string_view line = found.substr(start);
  line = line.substr(0, line.find_first_of("\r\n"));
  if (line.size() <= kShownBytes) return std::string(line);
  std::size_t end = 0;
  while (end + charLength(line, end) <= kShownBytes) end += charLength(line, end);
  return std::string(line.substr(0, end)) + "...";
}

}  // namespace

std::string runawayFailure(std::string_view found) {
  return fillIn(kMsgRunaway, shownFound(found));
}

ExpansionBudget ExpansionBudget::forStage(std::size_t inputBytes, std::size_t runInputBytes) {
  std::size_t bound = maxTextBytesFor(inputBytes);
  if (runInputBytes > 0) bound = std::min(bound, maxTextBytesFor(runInputBytes));
  return ExpansionBudget(kNoExpansionLimit, bound, inputBytes);
}

bool ExpansionBudget::overspent(std::size_t nextBytes, std::size_t builtBytes) {
  spent_ += builtBytes;
  return spent_ > kWorkGrowth * std::max(nextBytes, inputBytes_) + kWorkAllowance;
}

std::size_t ExpansionBudget::room(std::size_t textBytes, std::size_t foundBytes) const {
  const std::size_t kept = textBytes - foundBytes;
  return kept < maxTextBytes_ ? maxTextBytes_ - kept : 0;
}

StageResult ExpansionBudget::replace(std::string& text, std::string_view found,
                                     std::string_view replacement,
                                     std::vector<std::size_t>* replacedAt) {
  std::string next;
  // An occurrence the pattern found but the replace-all must skip (it starts on a
  // trail byte) leaves the text as it was: searching again would find it forever.
  if (++count_ > maxExpansions_ ||
      !replaceAllWithin(text, found, replacement, maxTextBytes_, next, replacedAt) ||
      next == text || overspent(next.size(), next.size())) {
    return runawayFailure(found);
  }
  text = std::move(next);
  return {};
}

StageResult ExpansionBudget::count(std::size_t nextBytes, std::string_view found,
                                   std::size_t builtBytes) {
  if (++count_ > maxExpansions_ || nextBytes > maxTextBytes_ || overspent(nextBytes, builtBytes)) {
    return runawayFailure(found);
  }
  return {};
}

}  // namespace tesvindo
