#pragma once
// The program's run with the progress window. Each window front end (ui/window/ with
// FLTK, ui/window_win32/ with Win32) implements it; the program links one of them.

#include <string>
#include <vector>

#include "pipeline/morvane.h"
#include "ui/form_model.h"

namespace tesvindo {

// Makes the window system ready for the window (on X11 the display named by $DISPLAY);
// false when there is none, and the terminal serves instead.
bool openWindowDisplay();

// Shows the window for `form`, runs the batch over `arguments` (sbMain), then keeps the
// window until the countdown closes it or the user does; a close asked for during the
// batch ends the program once the batch is over. Alerts appear in the window system's
// message boxes meanwhile. Needs openWindowDisplay() to have succeeded. Returns the exit
// status.
int runWindow(FormModel& form, const std::vector<std::string>& arguments,
              const RunOptions& options = {});

}  // namespace tesvindo
