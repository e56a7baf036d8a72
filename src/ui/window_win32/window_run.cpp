#include "ui/window_run.h"

#include <windows.h>

#include <string_view>

#include "ui/display_text.h"
#include "ui/window_win32/wide_text.h"
#include "ui/window_win32/window_view.h"

namespace tesvindo {
namespace {

// Shows `message` (Shift-JIS) in a message box owned by the window of `view`.
void windowAlert(WindowView& view, std::string_view message) {
  const HWND owner = view.window() ? view.window()->handle() : nullptr;
  ::MessageBoxW(owner, wideText(displayText(message), true).c_str(), L"Morvane",
                MB_OK | MB_ICONWARNING);
}

// A console made for this process alone (the program was started from Explorer, not
// from a command prompt) is let go, so that the user sees just the window.
void releaseOwnConsole() {
  DWORD processes[2];
  if (::GetConsoleProcessList(processes, 2) == 1) ::FreeConsole();
}

}  // namespace

bool openWindowDisplay() {
  // Windows always has a desktop; under Wine the window system may be missing (no X
  // display), and then no window can be made.
  const HWND probe = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
  if (!probe) return false;
  ::DestroyWindow(probe);
  return true;
}

int runWindow(FormModel& form, const std::vector<std::string>& arguments,
              const RunOptions& options) {
  releaseOwnConsole();
  WindowView view(form);
  return runInWindow(
      form, view, [&view](std::string_view message) { windowAlert(view, message); }, arguments,
      options);
}

}  // namespace tesvindo
