#pragma once
// The command line: options first, then the definition files. A desktop passes only
// files; the options serve a terminal user.

#include <string>
#include <vector>

#include "pipeline/run_coding.h"

namespace tesvindo {

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  std::vector<std::string> files;                // Run: the arguments that name definition files
  std::string refusal;                           // Refuse: what was wrong, one line of UTF-8
  bool strict = false;                           // --strict: leftover directives fail their file
  InputEncoding encoding = InputEncoding::Auto;  // --encoding=auto|sjis|utf-8
};

// Reads `arguments` (without the program name). "--strict" makes directives left in an
// exported file a failure of that file; "--encoding=auto|sjis|utf-8" says how every file
// of the run is read (another value is refused). "--help"/"-h" and "--version" answer
// at once; "--" ends the options, so a file named "--help" stays reachable after it;
// any other argument that starts with "-" before "--" is an unknown option (refused).
// A lone "-" is a file name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text for --help (UTF-8, Japanese then English).
std::string usageText();

// The line for --version (UTF-8): the program's name and `version`.
std::string versionText(const std::string& version);

}  // namespace tesvindo
