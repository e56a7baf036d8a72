#pragma once
// The expansion of one definition file.

#include <string_view>

#include "pipeline/progress.h"
#include "pipeline/run.h"

namespace tesvindo {

// Runs the ten stages over the definition file at `path` (resolved), reporting each
// stage to `progress` as it begins. True when every stage succeeded; false after one
// failure, reported with stage -1 and a message beginning "失敗\n", whatever the
// failure (an engine error, memory running out). Directives left unexpanded in an
// exported file are warned about after the last stage (stage -1, lines beginning
// "警告"), or fail the file when `options.strict`; so are files read in doubt (see
// RunCoding), after the failure too. Never throws.
// `shownPath` is the path as the user gave it (a command-line argument), by which a
// structure error names the definition file and, joined to its directory, an
// imported file; empty: `path`.
bool fnMorvaneText(std::string_view path, Progress& progress, const RunOptions& options = {},
                   std::string_view shownPath = {}) noexcept;

}  // namespace tesvindo
