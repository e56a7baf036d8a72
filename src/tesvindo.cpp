// Entry point: reads the options, then runs the batch over the definition files named
// on the command line, in the progress window or on the terminal.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/log_location.h"
#include "base/paths.h"
#include "base/platform.h"
#include "ui/command_line.h"
#include "ui/form_model.h"
#include "ui/terminal/terminal_run.h"
#ifdef TESVINDO_WITH_WINDOW
#include "ui/window_run.h"
#endif

namespace {

// The bin folder of the prefix the program is built to be installed in: a copy run
// from there is installed and keeps its log in the user's cache.
#ifdef TESVINDO_INSTALL_BINDIR
constexpr std::string_view kInstallBinDir = TESVINDO_INSTALL_BINDIR;
#else
constexpr std::string_view kInstallBinDir;
#endif

void print(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

#ifdef TESVINDO_WITH_WINDOW
// Whether the window is wanted: as asked (--window, --no-window, TESVINDO_UI=terminal),
// else when the program was not started from a terminal (a desktop launcher, files
// dropped on its icon).
bool windowWanted(tesvindo::CommandLine::View view) {
  using View = tesvindo::CommandLine::View;
  if (view != View::Chosen) return view == View::Window;
  const char* ui = std::getenv("TESVINDO_UI");
  if (ui && std::string_view(ui) == "terminal") return false;
  return !tesvindo::platform::startedFromTerminal();
}
#endif

// The window serves when it is wanted and a display opens; a build without the window
// always uses the terminal. The verbosity is the terminal's: the window's memo is the
// same at every one.
int runBatch(const std::vector<std::string>& files, const tesvindo::RunOptions& options,
             tesvindo::CommandLine::View view, tesvindo::Verbosity verbosity) {
#ifdef TESVINDO_WITH_WINDOW
  if (windowWanted(view) && tesvindo::openWindowDisplay()) {
    return tesvindo::runWindow(tesvindo::fnGetForm(), files, options);
  }
#else
  (void)view;
#endif
  return tesvindo::runTerminal(tesvindo::fnGetForm(), files, options, verbosity);
}

// The command line's answer, or the batch it asks for; the exit status.
int runCommandLine(int argc, char** argv) {
  using tesvindo::CommandLine;
  const CommandLine line =
      tesvindo::parseCommandLine(tesvindo::platform::programArguments(argc, argv));
  switch (line.action) {
    case CommandLine::Action::Help:
#ifdef _WIN32
      print(stdout, tesvindo::usageText(tesvindo::HelpFor::Windows));
#else
      print(stdout, tesvindo::usageText(tesvindo::HelpFor::Posix));
#endif
      return 0;
    case CommandLine::Action::Version:
      print(stdout, tesvindo::versionText(TESVINDO_VERSION));
      return 0;
    case CommandLine::Action::Refuse:
      print(stderr, line.refusal + "\n");
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  const std::string log = tesvindo::logFilePath(kInstallBinDir);
  const bool elsewhere = tesvindo::fnExtractDir(log) != tesvindo::programDir();
  return runBatch(line.files, tesvindo::RunOptions{line.strict, line.encoding, log, elsewhere},
                  line.view, line.verbosity);
}

}  // namespace

int main(int argc, char** argv) {
  const tesvindo::platform::ConsoleState console = tesvindo::platform::prepareConsole();
  const int status = runCommandLine(argc, argv);
  // The shell that shares the console keeps its own code page.
  tesvindo::platform::restoreConsole(console);
  return status;
}
