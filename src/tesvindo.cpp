// Entry point: runs the batch over the definition files named on the command line.

#include <unistd.h>

#include <string>
#include <vector>

#include "ui/batch.h"
#include "ui/form_model.h"
#include "ui/terminal/terminal_view.h"

int main(int argc, char** argv) {
  using namespace tesvindo;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  FormModel& form = fnGetForm();
  TerminalView view(stdout, isatty(STDOUT_FILENO) == 1);
  form.setView(&view);
  const BatchOutcome outcome = sbMain(form, arguments);
  view.finish();
  return fnExitStatus(outcome);
}
