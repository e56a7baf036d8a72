#pragma once
// The batch driver: one pipeline run per definition file named on the command line.

#include <string>
#include <vector>

#include "pipeline/morvane.h"
#include "text/carry_table.h"
#include "ui/form_model.h"

namespace tesvindo {

enum class BatchOutcome { Completed, Failed, Refused };

// Resolves each argument against the current directory and lists those that name an existing file,
// in order. 1: every argument names a file; -2: no arguments; -4: at least one does not.
int fnGetParamFiles(const std::vector<std::string>& arguments, std::vector<std::string>& list);

// Why an argument cannot be run, in the order they are checked.
enum class ArgumentProblem { None, Missing, Directory, NotFile, Unreadable };
ArgumentProblem argumentProblem(const std::string& argument);

// One memo line for each argument that cannot be run: missing, a directory, not a
// regular file, or unreadable (in that order of checking), naming it as given, with
// the characters Shift-JIS lacks carried by `names`.
std::string refusalReasons(const std::vector<std::string>& arguments, CarryTable& names);

// Shows the form, then runs every file named by `arguments`, reporting the start and
// the elapsed seconds of each; when any failed, ends with a summary line (stage -1). Refuses the
// whole batch when any file is missing, naming each argument that cannot be run after the refusal
// message.
BatchOutcome sbMain(FormModel& form, const std::vector<std::string>& arguments,
                    const RunOptions& options = {});

// The program's exit status: 0 completed, 1 a file failed, 2 the batch was refused.
int exitStatus(BatchOutcome outcome);

}  // namespace tesvindo
