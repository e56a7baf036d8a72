#pragma once
// The program's run with the progress window.

#include <string>
#include <vector>

#include "pipeline/morvane.h"
#include "ui/form_model.h"

namespace tesvindo {

// Opens the display named by $DISPLAY for the window; false when there is none.
bool openWindowDisplay();

// Shows the window for `form`, runs the batch over `arguments` (sbMain), then keeps the
// window until the countdown closes it or the user does; a close asked for during the
// batch ends the program once the batch is over. Alerts appear as FLTK alerts meanwhile.
// Needs an open display. Returns the exit status.
int runWindow(FormModel& form, const std::vector<std::string>& arguments,
              const RunOptions& options = {});

}  // namespace tesvindo
