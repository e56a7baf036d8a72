#pragma once
// Failure values shared by the stages.

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace tesvindo {

// The failure message of a stage that failed; nothing when it succeeded.
using StageResult = std::optional<std::string>;

// Thrown by the stages' pattern calls (pipeline/search.h) when the engine fails on
// `pattern`: it does not compile, or a match hits the engine's limits. what() is the
// engine's reason.
struct PatternFailure : std::exception {
  PatternFailure(std::string failedPattern, std::string engineReason)
      : pattern(std::move(failedPattern)), reason(std::move(engineReason)) {}
  const char* what() const noexcept override { return reason.c_str(); }

  std::string pattern;
  std::string reason;
};

// Bounds that stop an expansion that would never end: no stage finds more
// directives or blocks than this, and no working text grows beyond this.
inline constexpr long kMaxExpansions = 100000;
inline constexpr std::size_t kMaxTextBytes = std::size_t{256} << 20;

}  // namespace tesvindo
