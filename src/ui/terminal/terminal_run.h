#pragma once
// The program's run on the terminal.

#include <string>
#include <string_view>
#include <vector>

#include "ui/form_model.h"

namespace tesvindo {

// Writes an alert's message (Shift-JIS) to stderr as UTF-8, with a line break.
void fnTerminalAlert(std::string_view message);

// Runs the batch over `arguments` (sbMain) with the terminal view on stdout, alerts on
// stderr (fnTerminalAlert). Returns the exit status.
int fnRunTerminal(FormModel& form, const std::vector<std::string>& arguments);

}  // namespace tesvindo
