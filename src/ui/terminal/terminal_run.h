#pragma once
// The program's run on the terminal.

#include <string>
#include <string_view>
#include <vector>

#include "pipeline/morvane.h"
#include "ui/command_line.h"
#include "ui/form_model.h"

namespace tesvindo {

// Writes an alert's message (Shift-JIS) to stderr as UTF-8, with a line break.
void terminalAlert(std::string_view message);

// Runs the batch over `arguments` (sbMain) with the terminal's report at `verbosity` on
// stdout, alerts on stderr (terminalAlert), and ends a batch that ran with its closing
// line. Returns the exit status.
int runTerminal(FormModel& form, const std::vector<std::string>& arguments,
                const RunOptions& options = {}, Verbosity verbosity = Verbosity::Normal);

}  // namespace tesvindo
