#pragma once
// The bounds that keep one stage's expansion from running forever.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/failure.h"

namespace tesvindo {

// Counts one stage's replacements against the expansion bounds.
class ExpansionBudget {
 public:
  explicit ExpansionBudget(long maxExpansions = kNoExpansionLimit,
                           std::size_t maxTextBytes = kMaxTextBytes, std::size_t inputBytes = 0)
      : maxExpansions_(maxExpansions), maxTextBytes_(maxTextBytes), inputBytes_(inputBytes) {}

  // The budget of a stage whose working text starts with `inputBytes` bytes, in a run
  // that has read `runInputBytes` (0: none): no limit on the number of replacements,
  // the text bound of maxTextBytesFor both, and the work bound of kWorkGrowth.
  static ExpansionBudget forStage(std::size_t inputBytes, std::size_t runInputBytes);

  // Counts one replacement that wrote `builtBytes` and leaves a text of `nextBytes`
  // bytes, as replace does, for a caller that replaces by itself. Fails, naming the
  // first line of `found`, beyond the bounds.
  StageResult count(std::size_t nextBytes, std::string_view found, std::size_t builtBytes);

  // The most bytes a replacement of `foundBytes` bytes may have in a text of
  // `textBytes` bytes before the text outgrows its bound.
  std::size_t room(std::size_t textBytes, std::size_t foundBytes) const;

  // Replaces every occurrence of `found` in `text` by `replacement` (literal
  // replace-all). Fails, naming the first line of `found`, when the text does not
  // change (the same text would be found again forever), when it would outgrow the
  // byte bound, or after more replacements than the bound allows in this stage.
  // On failure `text` is left as it was. `replacedAt`, when given, receives the
  // offset in `text` of every occurrence replaced.
  StageResult replace(std::string& text, std::string_view found, std::string_view replacement,
                      std::vector<std::size_t>* replacedAt = nullptr);

 private:
  bool overspent(std::size_t nextBytes, std::size_t builtBytes);

  long maxExpansions_;
  std::size_t maxTextBytes_;
  std::size_t inputBytes_;
  long count_ = 0;
  std::size_t spent_ = 0;
};

// The failure of an expansion that would not end, naming the first line of `found`.
std::string runawayFailure(std::string_view found);

}  // namespace tesvindo
