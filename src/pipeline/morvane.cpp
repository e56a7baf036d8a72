#include "pipeline/morvane.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/replace.h"
#include "pipeline/import_trail.h"
#include "pipeline/leftovers.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/stages.h"
#include "text/regexp.h"
#include "text/regexp_engine.h"

namespace tesvindo {
namespace {

bool fail(Progress& progress, std::string_view message) {
  progress.failed(message);
  return false;
}

// A pattern as the memo can show it: its backslashes become full-width ones (＼), so
// that "\n" in a pattern is not taken for a line break of the message.
std::string shownPattern(std::string_view pattern) { return replaceAll(pattern, "\\", "\x81\x5F"); }

// The failure message of the exception being handled.
std::string failureMessage() {
  try {
    throw;
  } catch (const PatternFailure& e) {
    return fillIn(kMsgPatternFailed, shownPattern(e.pattern), e.reason);
  } catch (const ERegExpr& e) {
    // A pattern of the converter's own, which names none.
    return fillIn(kMsgPatternFailed, "", e.what());
  } catch (const std::bad_alloc&) {
    return fillIn(kMsgUnexpected, "out of memory");
  } catch (const std::exception& e) {
    return fillIn(kMsgUnexpected, e.what());
  } catch (...) {
    return fillIn(kMsgUnexpected, "unknown error");
  }
}

// A directive left in an exported file, where it stands.
struct Left {
  std::string path;
  Leftover leftover;
};

// "directive（hint）" of a leftover, or the directive alone.
std::string shownLeftover(const Leftover& leftover) {
  if (leftover.hint.empty()) return leftover.directive;
  return leftover.directive + std::string(kHintOpen) + leftover.hint + std::string(kHintClose);
}

void warn(const std::vector<std::string>& warnings, Progress& progress) {
  for (const auto& warning : warnings) progress.warned(warning);
}

// Ends a run whose every stage succeeded: done, then the warnings about files read in
// doubt and a warning per directive left in an exported file; a strict run fails on the
// directives instead.
bool finish(const std::vector<Left>& left, Run& run) {
  Progress& progress = run.progress();
  if (!left.empty() && run.options().strict) {
    std::string message(kMsgLeftoverFailed);
    for (const auto& l : left) {
      message += fillIn(kMsgLeftoverAt, l.path, std::to_string(l.leftover.line)) +
                 messageValue(shownLeftover(l.leftover)) + "\\n";
    }
    return fail(progress, message);
  }
  progress.sbProgress(kStageDone, kMsgStage10);
  warn(run.coding().warnings(), progress);
  std::vector<std::string> warnings;
  for (const auto& l : left) {
    warnings.push_back(fillIn(kMsgWarnLeftover, l.path, std::to_string(l.leftover.line)) +
                       messageValue(shownLeftover(l.leftover)) + "\\n");
  }
  warn(warnings, progress);
  return true;
}

// Tells `progress` which characters the codes of the user-defined area carry while the
// run lasts.
class ShownCarried {
 public:
  ShownCarried(Progress& progress, const CarryTable& table) : progress_(progress) {
    progress_.carrying(&table);
  }
  ~ShownCarried() { progress_.carrying(nullptr); }
  ShownCarried(const ShownCarried&) = delete;
  ShownCarried& operator=(const ShownCarried&) = delete;

 private:
  Progress& progress_;
};

// Stages 2 and 3: imports, then the structure check. The trail of where each line
// came from is only needed until the check has passed.
bool importAndCheck(std::string& text, Run& run, SiteNames& names) {
  Progress& progress = run.progress();
  progress.sbProgress(kStageImport, kMsgStage2);
  // Where the lines of the log came from, for a structure error to name.
  run.traceImports(text, maxTextBytesFor(text.size()));
  if (auto failure = expandImports(text, run)) return fail(progress, *failure);
  // The names the site defines, for hints at what a leftover directive meant.
  names = collectSiteNames(text);

  progress.sbProgress(kStageCheck, kMsgStage3);
  writeLog(text, run);
  const StageResult failure = checkStructure(text, run);
  run.dropTrail();
  if (failure) {
    // The message names a line of the log just written.
    fail(progress, *failure);
    progress.logCited(run.logPath());
    return false;
  }
  return true;
}

// Stages 2 to 10 over the loaded working text.
bool runStages(std::string& text, Run& run) {
  Progress& progress = run.progress();
  SiteNames names;
  if (!importAndCheck(text, run, names)) return false;

  progress.sbProgress(kStageLoop, kMsgStage4);
  if (auto failure = expandLoops(text, run)) return fail(progress, *failure);
  progress.sbProgress(kStageDropTables, {});
  if (auto failure = removeTables(text, run)) return fail(progress, *failure);

  progress.sbProgress(kStageInclude, kMsgStage6);
  if (auto failure = expandIncludes(text, run)) return fail(progress, *failure);
  progress.sbProgress(kStageDropComponents, {});
  if (auto failure = removeComponents(text, run)) return fail(progress, *failure);

  progress.sbProgress(kStageConvert, kMsgStage8);
  if (auto failure = convertBlocks(text, run)) return fail(progress, *failure);
  platform::releaseFreedMemory();

  progress.sbProgress(kStageExport, kMsgStage9);
  writeLog(text, run);
  std::vector<Left> left;
  const auto inspect = [&](const std::string& file, std::string_view body) {
    for (auto& leftover : findLeftovers(body, names)) left.push_back({file, std::move(leftover)});
  };
  // A strict run publishes nothing with a directive left in it: its old pages stay.
  const auto publish = [&] { return !(run.options().strict && !left.empty()); };
  if (auto failure = exportBlocks(text, run, inspect, publish)) return fail(progress, *failure);
  return finish(left, run);
}

}  // namespace

bool fnMorvaneText(std::string_view path, Progress& progress, const RunOptions& options,
                   std::string_view shownPath) noexcept {
  try {
    Run run{std::string(path), progress, options, std::string(shownPath)};
    const ShownCarried shown(progress, run.coding().carried());
    try {
      platform::keepTextsOnTheHeap();
      progress.sbProgress(kStageLoad, kMsgStage1);
      std::string text;
      if (auto failure = run.coding().load(run.definitionPath(), text, kMsgLoadFailed)) {
        return fail(progress, *failure);
      }
      run.loaded(text.size());
      if (runStages(text, run)) return true;
      // What was doubtful about the files may explain the failure.
      warn(run.coding().warnings(), progress);
      return false;
    } catch (...) {
      return fail(progress, failureMessage());
    }
  } catch (...) {
    // Even the failure could not be reported (memory ran out): the run still failed.
    return false;
  }
}

}  // namespace tesvindo
