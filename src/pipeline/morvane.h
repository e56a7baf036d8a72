#pragma once
// The expansion of one definition file.

#include <string_view>

#include "pipeline/progress.h"

namespace tesvindo {

// Runs the ten stages over the definition file at `path` (resolved), reporting each
// stage to `progress` as it begins. True when every stage succeeded; false after one
// failure, reported with stage -1 and a message beginning "失敗\n", whatever the
// failure (an engine error, memory running out). Never throws.
bool fnMorvaneText(std::string_view path, Progress& progress) noexcept;

}  // namespace tesvindo
