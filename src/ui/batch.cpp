#include "ui/batch.h"

#include <chrono>

#include "base/file_io.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/replace.h"
#include "pipeline/morvane.h"
#include "text/recode.h"
#include "ui/texts.h"

namespace tesvindo {
namespace {

constexpr int kStartPauseMs = 500;

// The argument resolved against the current directory, as every command-line program
// does (a desktop drop passes absolute paths).
std::string resolveArgument(std::string_view argument) {
  return fnFullPath(argument, currentDir(), platform::systemPathRules());
}

// Why `argument` cannot be run, as a memo line whose characters Shift-JIS lacks
// `names` carries; empty when it can.
std::string problemLine(const std::string& argument, CarryTable& names) {
  std::string_view reason;
  switch (argumentProblem(argument)) {
    case ArgumentProblem::None:
      return {};
    case ArgumentProblem::Missing:
      reason = kMsgArgMissing;
      break;
    case ArgumentProblem::Directory:
      reason = kMsgArgDirectory;
      break;
    case ArgumentProblem::NotFile:
      reason = kMsgArgNotFile;
      break;
    case ArgumentProblem::Unreadable:
      reason = kMsgArgUnreadable;
      break;
  }
  return fillIn(reason, shownSystemPath(argument, &names));
}

}  // namespace

ArgumentProblem argumentProblem(const std::string& argument) {
  const std::string path = resolveArgument(argument);
  const platform::FileStatus info = statPath(path);
  if (info.kind == platform::FileKind::Missing) return ArgumentProblem::Missing;
  if (info.kind == platform::FileKind::Directory) return ArgumentProblem::Directory;
  if (info.kind != platform::FileKind::Regular) return ArgumentProblem::NotFile;
  if (!canRead(path)) return ArgumentProblem::Unreadable;
  return ArgumentProblem::None;
}

std::string refusalReasons(const std::vector<std::string>& arguments, CarryTable& names) {
  std::string reasons;
  for (const auto& argument : arguments) reasons += problemLine(argument, names);
  return reasons;
}

int fnGetParamFiles(const std::vector<std::string>& arguments, std::vector<std::string>& list) {
  list.clear();
  if (arguments.empty()) return -2;
  int result = 1;
  for (const auto& argument : arguments) {
    std::string path = resolveArgument(argument);
    if (fnFileExists(path)) {
      list.push_back(path);
    } else {
      result = -4;
    }
  }
  return result;
}

BatchOutcome sbMain(FormModel& form, const std::vector<std::string>& arguments,
                    const RunOptions& options) {
  form.sbInitForm();
  form.sbProgress(kStageStart, {});
  form.pause(kStartPauseMs);
  // The names given show as given: the characters Shift-JIS lacks are carried in the
  // memo's lines outside a file's run (a run shows them by its own table).
  CarryTable names;
  std::vector<std::string> files;
  if (fnGetParamFiles(arguments, files) < 0) {
    const std::string reasons = refusalReasons(arguments, names);
    form.carrying(&names);
    form.sbProgress(kStageDone, std::string(kMsgRefused) + reasons);
    form.carrying(nullptr);
    return BatchOutcome::Refused;
  }
  std::size_t failed = 0;
  // A batch that runs has every argument in `files`, in the same order.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i];
    const auto t0 = std::chrono::steady_clock::now();
    const std::string start = fillIn(kMsgFileStart, shownSystemPath(path, &names));
    form.carrying(&names);
    form.sbProgress(kStageStart, start);
    form.carrying(nullptr);
    if (!fnMorvaneText(path, form, options, arguments[i])) ++failed;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - t0);
    form.sbProgress(kStageDone, fillIn(kMsgElapsed, std::to_string(seconds.count())));
    form.fileEnded();
  }
  if (failed == 0) return BatchOutcome::Completed;
  // One line that says at a glance how the batch went; no lamp changes.
  form.sbProgress(kStageFailed,
                  fillIn(kMsgSummary, std::to_string(files.size()), std::to_string(failed)));
  return BatchOutcome::Failed;
}

int exitStatus(BatchOutcome outcome) {
  switch (outcome) {
    case BatchOutcome::Completed:
      return 0;
    case BatchOutcome::Failed:
      return 1;
    case BatchOutcome::Refused:
      return 2;
  }
  return 1;
}

}  // namespace tesvindo
