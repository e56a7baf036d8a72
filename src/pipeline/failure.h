#pragma once
// Failure values shared by the stages.

#include <cstddef>
#include <exception>
#include <limits>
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

// Bounds that stop an expansion that would never end. Import and include cycles are
// caught by name before they grow anything; what is left is growth that a site could
// not mean: a working text beyond kTextGrowth times the stage's input and beyond
// kMaxTextBytes. The number of replacements is not bounded: a large site makes
// hundreds of thousands.
// The floor of both byte bounds below, in MiB; the fuzz build lowers it.
#ifndef TESVINDO_BOUND_FLOOR_MIB
#define TESVINDO_BOUND_FLOOR_MIB 64
#endif
inline constexpr long kNoExpansionLimit = std::numeric_limits<long>::max();
inline constexpr std::size_t kMaxTextBytes = std::size_t{TESVINDO_BOUND_FLOOR_MIB} << 20;
inline constexpr std::size_t kTextGrowth = 64;

// The text bound of a stage whose working text starts with `inputBytes` bytes.
constexpr std::size_t maxTextBytesFor(std::size_t inputBytes) {
  return inputBytes > kMaxTextBytes / kTextGrowth ? inputBytes * kTextGrowth : kMaxTextBytes;
}

// The bytes a stage may build in all (replacements written, texts rebuilt) beyond
// kWorkGrowth times its largest text: a stage whose text keeps growing by rebuilding
// ever larger parts of itself is a runaway long before its text reaches the bound.
inline constexpr std::size_t kWorkGrowth = 16;
inline constexpr std::size_t kWorkAllowance = std::size_t{TESVINDO_BOUND_FLOOR_MIB} << 20;

}  // namespace tesvindo
