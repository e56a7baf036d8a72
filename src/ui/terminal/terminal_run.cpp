#include "ui/terminal/terminal_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "base/alert.h"
#include "base/log_location.h"
#include "base/platform.h"
#include "ui/batch.h"
#include "ui/display_text.h"
#include "ui/terminal/terminal_report.h"

namespace tesvindo {

void terminalAlert(std::string_view message) {
  const std::string text = displayText(message) + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

namespace {

// The refusal of `argument` as a line for stderr, in the form of other programs'
// messages; empty when the argument can run.
std::string refusalLine(const std::string& argument) {
  std::string_view reason;
  switch (argumentProblem(argument)) {
    case ArgumentProblem::None:
      return {};
    case ArgumentProblem::Missing:
      reason = "no such file";
      break;
    case ArgumentProblem::Directory:
      reason = "is a folder, not a definition file";
      break;
    case ArgumentProblem::NotFile:
      reason = "not a regular file";
      break;
    case ArgumentProblem::Unreadable:
      reason = "cannot be read";
      break;
  }
  return "tesvindo: " + argument + ": " + std::string(reason) + "\n";
}

// The terminal's settings for the lamp bar: redrawn in place on a terminal that takes
// escape sequences (a Windows console without them gets plain text), in colour unless
// NO_COLOR is set (https://no-color.org).
TerminalStyle terminalStyle() {
  const char* term = std::getenv("TERM");
  const char* noColor = std::getenv("NO_COLOR");
  TerminalStyle style;
  style.redraw = platform::showsEscapes(stdout) && !(term && std::string_view(term) == "dumb");
  style.colour = style.redraw && !(noColor && noColor[0] != '\0');
  // Warnings and failures are repeated on stderr unless both streams show on the same
  // terminal, where the memo already shows them.
  style.repeatOnStderr = !(platform::isTerminal(stdout) && platform::isTerminal(stderr));
  return style;
}

}  // namespace

int runTerminal(FormModel& form, const std::vector<std::string>& arguments,
                const RunOptions& options, Verbosity verbosity) {
  setAlertHandler(terminalAlert);
  TerminalReport view(stdout, terminalStyle(), verbosity);
  form.setView(&view);
  const auto start = std::chrono::steady_clock::now();
  const BatchOutcome outcome = sbMain(form, arguments, options);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  // The log every file of the run writes, where the pipeline puts it.
  const std::string logPath = options.logPath.empty() ? logFilePath() : options.logPath;
  view.finish(outcome != BatchOutcome::Refused, seconds.count(), displayPath(logPath));
  if (arguments.empty()) {
    // A terminal user who typed no file gets a pointer to the usage as well.
    std::fputs(
        "tesvindo: no definition file given; usage: tesvindo [OPTION]... FILE... "
        "(tesvindo --help)\n",
        stderr);
  } else if (outcome == BatchOutcome::Refused) {
    std::string lines;
    for (const auto& argument : arguments) lines += refusalLine(argument);
    std::fputs(lines.c_str(), stderr);
  }
  form.setView(nullptr);
  setAlertHandler({});
  return exitStatus(outcome);
}

}  // namespace tesvindo
