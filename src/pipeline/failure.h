#pragma once
// Failure values shared by the stages.

#include <optional>
#include <string>
#include <string_view>

namespace tesvindo {

// The failure message of a stage that failed; nothing when it succeeded.
using StageResult = std::optional<std::string>;

// A message or pattern with "%1%" filled by literal replace-all.
std::string fnFill(std::string_view text, std::string_view first);
// The same with "%1%", then "%2%" filled.
std::string fnFill(std::string_view text, std::string_view first, std::string_view second);

// Thrown by the stages' pattern calls when the engine fails on `pattern`
// (it does not compile, or a match hits the engine's limits).
struct PatternFailure {
  std::string pattern;
  std::string reason;
};

// Bounds that stop an expansion that would never end: no stage finds more
// directives or blocks than this, and no working text grows beyond this.
inline constexpr long kMaxExpansions = 100000;
inline constexpr std::size_t kMaxTextBytes = std::size_t{256} << 20;

}  // namespace tesvindo
