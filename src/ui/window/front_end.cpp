#include "ui/window/front_end.h"

#include <FL/x.H>

#include <cstdlib>
#include <string_view>

#include "ui/form_model.h"
#include "ui/terminal/terminal_run.h"
#include "ui/window/window_run.h"

namespace tesvindo {
namespace {

// Opens the display for FLTK; false when there is none to open. FLTK's own opening
// would end the program instead.
bool openDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  fl_open_display(display);
  return true;
}

bool terminalWanted() {
  const char* ui = std::getenv("TESVINDO_UI");
  return ui && std::string_view(ui) == "terminal";
}

}  // namespace

int fnRunProgram(const std::vector<std::string>& arguments) {
  if (!terminalWanted() && openDisplay()) return fnRunWindow(fnGetForm(), arguments);
  return fnRunTerminal(fnGetForm(), arguments);
}

}  // namespace tesvindo
