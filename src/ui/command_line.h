#pragma once
// The command line: options first, then the definition files. A desktop passes only
// files; the options serve a terminal user.

#include <string>
#include <vector>

#include "pipeline/run_coding.h"

namespace tesvindo {

// How much the terminal prints: -q only warnings and failures, -v every file written.
enum class Verbosity { Quiet, Normal, Verbose };

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  // Where the progress shows: chosen by how the program was started, or as asked.
  enum class View { Chosen, Window, Terminal };
  Action action = Action::Run;
  std::vector<std::string> files;                // Run: the arguments that name definition files
  std::string refusal;                           // Refuse: what was wrong, one line of UTF-8
  bool strict = false;                           // --strict: leftover directives fail their file
  InputEncoding encoding = InputEncoding::Auto;  // --encoding=auto|sjis|utf-8
  View view = View::Chosen;                      // --window, --no-window
  Verbosity verbosity = Verbosity::Normal;       // -q/--quiet, -v/--verbose: the last one given
};

// Reads `arguments` (without the program name). "--strict" makes directives left in an
// exported file a failure of that file; "--encoding=auto|sjis|utf-8" (or "--encoding"
// and the value as the next argument) says how every file of the run is read (another
// value, or none, is refused); "--window" and "--no-window" choose the view; "-v"/"--verbose"
// and "-q"/"--quiet" how much the terminal prints. "--help"/"-h" and
// "--version" answer at once; "--" ends the options, so a file named "--help" stays reachable after
// it; any other argument that starts with "-" before "--" is an unknown option (refused). A lone
// "-" is a file name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The system whose places --help names (the environment it reads).
enum class HelpFor { Posix, Windows };

// The usage text for --help (UTF-8, Japanese then English).
std::string usageText(HelpFor system);

// The line for --version (UTF-8): the program's name and `version`.
std::string versionText(const std::string& version);

}  // namespace tesvindo
