#pragma once
// The choice of front end: the window when a display can be had, else the terminal.

#include <string>
#include <vector>

namespace tesvindo {

// Runs the batch over `arguments` in the window when $DISPLAY names a display that
// opens and TESVINDO_UI is not "terminal"; on the terminal otherwise. Returns the
// program's exit status.
int fnRunProgram(const std::vector<std::string>& arguments);

}  // namespace tesvindo
