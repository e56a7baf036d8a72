#pragma once
// The expansion of one definition file.

#include <string_view>

#include "pipeline/progress.h"

namespace tesvindo {

// Runs the ten stages over the definition file at `path` (resolved), reporting each
// stage to `progress` as it begins. True when every stage succeeded; false after one
// failure, reported with stage -1 and a message beginning "失敗\n", whatever the
// failure (an engine error, memory running out). Directives left unexpanded in an
// exported file are warned about after the last stage (stage -1, lines beginning
// "警告"), or fail the file when `options.strict`. Never throws.
// How a run treats what it can finish but suspects.
struct RunOptions {
  // Directives left in an exported file fail the file instead of warning.
  bool strict = false;
};

bool fnMorvaneText(std::string_view path, Progress& progress,
                   const RunOptions& options = {}) noexcept;

}  // namespace tesvindo
