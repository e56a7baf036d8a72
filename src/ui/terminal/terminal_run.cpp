#include "ui/terminal/terminal_run.h"

#include <unistd.h>

#include <cstdio>

#include "base/alert.h"
#include "ui/batch.h"
#include "ui/display_text.h"
#include "ui/terminal/terminal_view.h"

namespace tesvindo {

void fnTerminalAlert(std::string_view message) {
  const std::string text = fnDisplayText(message) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

int fnRunTerminal(FormModel& form, const std::vector<std::string>& arguments) {
  fnSetAlertHandler(fnTerminalAlert);
  TerminalView view(stdout, isatty(STDOUT_FILENO) == 1);
  form.setView(&view);
  const BatchOutcome outcome = sbMain(form, arguments);
  view.finish();
  form.setView(nullptr);
  fnSetAlertHandler({});
  return fnExitStatus(outcome);
}

}  // namespace tesvindo
