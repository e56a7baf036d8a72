/*
 * Runs the batch with the alert handler and the view in place, and clears the lamp bar before the
 * usage hint can be printed.
 */
#include "ui/terminal/terminal_run.h"

#include <cstdio>

#include "base/alert.h"
#include "base/platform.h"
#include "ui/batch.h"
#include "ui/display_text.h"
#include "ui/terminal/terminal_view.h"

namespace tesvindo {

void terminalAlert(std::string_view message) {
  const std::string text = displayText(message) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

int runTerminal(FormModel& form, const std::vector<std::string>& arguments,
                const RunOptions& options) {
  setAlertHandler(terminalAlert);
  TerminalView view(stdout, platform::isTerminal(stdout));
  form.setView(&view);
  const BatchOutcome outcome = sbMain(form, arguments, options);
  view.finish();
  if (arguments.empty()) {
    // A terminal user who typed no file gets a pointer to the usage as well.
    std::fputs(
        "tesvindo: no definition file given; usage: tesvindo [OPTION]... FILE... "
        "(tesvindo --help)\n",
        stderr);
  }
  // The view lives in this function's frame while the form belongs to the caller, so the form must
  // let go of it before the return.
  form.setView(nullptr);
  setAlertHandler({});
  return exitStatus(outcome);
}

}  // namespace tesvindo
