#pragma once
// Runs the built program as a user would, in a process of its own, with its output
// captured.

#include <string>
#include <string_view>
#include <vector>

namespace tesvindo::test {

struct ProgramRun {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;  // stdout, as written (paths `slashed`)
  std::string err;  // stderr, as written (paths `slashed`)
};

struct ProgramOptions {
  std::vector<std::string> environment;  // extra NAME=VALUE settings
  // The program runs without the power to override file permissions (as root it would
  // read and write anything), so unreadable files and read-only folders act as they
  // do for an ordinary user.
  bool withoutOverride = false;
  std::string program;  // another copy of the program to run; empty: the built one
};

// The built program.
std::string builtProgram();

// Runs the program with `arguments` in the directory `cwd`, on the terminal front end.
ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& cwd,
                      const ProgramOptions& options = {});

}  // namespace tesvindo::test
