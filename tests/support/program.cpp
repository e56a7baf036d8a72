/*
 * Turns a test's arguments and options into a Spawn, has runAndWait run it, and reads the captured
 * output back from files in a temporary folder.
 */
#include "support/program.h"

#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::test {

std::string builtProgram() { return TESVINDO_EXE; }

ProgramRun runProgram(const std::vector<std::string>& arguments, const std::string& cwd,
                      const ProgramOptions& options) {
  TempDir capture;
  Spawn spawn;
  spawn.program = options.program.empty() ? builtProgram() : options.program;
  spawn.arguments = arguments;
  spawn.cwd = cwd;
  spawn.environment = {"TESVINDO_UI=terminal"};
  spawn.environment.insert(spawn.environment.end(), options.environment.begin(),
                           options.environment.end());
  // The names are appended directly, so `capture.path()` has to end in a separator.
  spawn.outPath = capture.path() + "out";
  spawn.errPath = capture.path() + "err";
  spawn.withoutOverride = options.withoutOverride;
  ProgramRun run;
  run.status = runAndWait(spawn);
  // The files are read only after runAndWait has returned.
  run.out = slashed(capture.read("out"));
  run.err = slashed(capture.read("err"));
  return run;
}

}  // namespace tesvindo::test
