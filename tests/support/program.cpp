#include "support/program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace tesvindo::test {

std::string shellQuote(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string builtProgram() { return TESVINDO_EXE; }

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& cwd,
                      const ProgramOptions& options) {
  TempDir capture;
  std::string command = "cd " + shellQuote(cwd) + " && env TESVINDO_UI=terminal";
  for (const auto& setting : options.environment) command += " " + shellQuote(setting);
  if (options.withoutOverride && ::geteuid() == 0) {
    command += " setpriv --bounding-set=-dac_override,-dac_read_search";
  }
  command += " " + shellQuote(options.program.empty() ? builtProgram() : options.program);
  for (const auto& argument : arguments) command += " " + shellQuote(argument);
  command += " > " + shellQuote(capture.path() + "out") + " 2> " +
             shellQuote(capture.path() + "err") + " < /dev/null";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = capture.read("out");
  run.err = capture.read("err");
  return run;
}

}  // namespace tesvindo::test
