#include "ui/window_run.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "ui/display_text.h"
#include "ui/window/window_font.h"
#include "ui/window/window_icon.h"
#include "ui/window/window_view.h"

namespace tesvindo {
namespace {

void windowAlert(std::string_view message) { fl_alert("%s", displayText(message).c_str()); }

}  // namespace

bool openWindowDisplay() {
  // Opened here rather than by FLTK, whose own opening ends the program on failure.
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) return false;
  // A display that refuses a connection for a moment (a server busy starting another
  // display) gets two more tries before the terminal takes over.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (Display* display = XOpenDisplay(nullptr)) {
      fl_open_display(display);
      return true;
    }
  }
  return false;
}

int runWindow(FormModel& form, const std::vector<std::string>& arguments,
              const RunOptions& options) {
  Fl::background(240, 240, 240);  // the platform's button face
  Fl_Window::default_xclass("tesvindo");
  setDefaultIcons();
  fl_message_title_default("Morvane");
  fl_message_font(windowFont(), kFontSize);
  WindowView view(form);
  return runInWindow(form, view, windowAlert, arguments, options);
}

}  // namespace tesvindo
