#include "pipeline/morvane.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/log_location.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/replace.h"
#include "pipeline/import_trail.h"
#include "pipeline/leftovers.h"
#include "pipeline/messages.h"
#include "pipeline/stages.h"
#include "text/regexp.h"
#include "text/regexp_engine.h"

namespace tesvindo {
namespace {

constexpr std::uint64_t kPatternWorkBase = 500'000'000;
constexpr std::uint64_t kPatternWorkPerByte = 64;

bool fail(Progress& progress, std::string_view message) {
  progress.sbProgress(kStageFailed, message);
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

// Reports warnings, each with stage -1 and to `progress.warned`.
void warn(const std::vector<std::string>& warnings, Progress& progress) {
  for (const auto& warning : warnings) {
    progress.sbProgress(kStageFailed, warning);
    progress.warned(warning);
  }
}

// Ends a run whose every stage succeeded: done, then the warnings about files read in
// doubt and a warning per directive left in an exported file; a strict run fails on the
// directives instead.
bool finish(const std::vector<Left>& left, const RunOptions& options, const RunCoding& coding,
            Progress& progress) {
  if (!left.empty() && options.strict) {
    std::string message(kMsgLeftoverFailed);
    for (const auto& l : left) {
      message += fillIn(kMsgLeftoverAt, l.path, std::to_string(l.leftover.line)) +
                 messageValue(shownLeftover(l.leftover)) + "\\n";
    }
    return fail(progress, message);
  }
  progress.sbProgress(kStageDone, kMsgStage10);
  warn(coding.warnings(), progress);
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

// The log of `text`, written as the run writes its files.
void writeRunLog(std::string_view text, const RunCoding& coding, Progress& progress) {
  std::string bytes;
  writeLog(coding.written(text, bytes), progress);
}

// Stages 2 and 3: imports, then the structure check. The trail of where each line
// came from is only needed until the check has passed.
bool importAndCheck(std::string& text, std::string_view path, std::string_view shownPath,
                    RunCoding& coding, Progress& progress, SiteNames& names) {
  progress.sbProgress(kStageImport, kMsgStage2);
  // Where the lines of the log came from, for a structure error to name. A backslash
  // is a separator to the program, and shown as one.
  ImportTrail trail(normalizeSeparators(coding.shownPath(shownPath.empty() ? path : shownPath)),
                    text, maxTextBytesFor(text.size()));
  if (auto failure = expandImports(text, path, &trail, &coding)) return fail(progress, *failure);
  // The names the site defines, for hints at what a leftover directive meant.
  names = collectSiteNames(text);

  progress.sbProgress(kStageCheck, kMsgStage3);
  writeRunLog(text, coding, progress);
  if (auto failure = checkStructure(text, &trail)) {
    // The message names a line of the log just written.
    fail(progress, *failure);
    progress.logCited(logFilePath());
    return false;
  }
  return true;
}

// Stages 2 to 10 over the loaded working text.
bool runStages(std::string& text, std::string_view path, std::string_view shownPath,
               const RunOptions& options, RunCoding& coding, Progress& progress) {
  SiteNames names;
  if (!importAndCheck(text, path, shownPath, coding, progress, names)) return false;

  progress.sbProgress(kStageLoop, kMsgStage4);
  if (auto failure = expandLoops(text)) return fail(progress, *failure);
  progress.sbProgress(kStageDropTables, {});
  if (auto failure = removeTables(text)) return fail(progress, *failure);

  progress.sbProgress(kStageInclude, kMsgStage6);
  if (auto failure = expandIncludes(text)) return fail(progress, *failure);
  progress.sbProgress(kStageDropComponents, {});
  if (auto failure = removeComponents(text)) return fail(progress, *failure);

  progress.sbProgress(kStageConvert, kMsgStage8);
  if (auto failure = convertBlocks(text)) return fail(progress, *failure);
  platform::releaseFreedMemory();

  progress.sbProgress(kStageExport, kMsgStage9);
  writeRunLog(text, coding, progress);
  std::vector<Left> left;
  const auto inspect = [&](const std::string& file, std::string_view body) {
    for (auto& leftover : findLeftovers(body, names)) left.push_back({file, std::move(leftover)});
  };
  if (auto failure = exportBlocks(text, path, progress, inspect, &coding)) {
    return fail(progress, *failure);
  }
  return finish(left, options, coding, progress);
}

}  // namespace

bool fnMorvaneText(std::string_view path, Progress& progress, const RunOptions& options,
                   std::string_view shownPath) noexcept {
  try {
    RunCoding coding(options.encoding);
    const ShownCarried shown(progress, coding.carried());
    try {
      platform::keepTextsOnTheHeap();
      progress.sbProgress(kStageLoad, kMsgStage1);
      std::string text;
      StageResult failure;
      if (!coding.load(std::string(path), text, failure)) {
        return fail(progress, fillIn(kMsgLoadFailed, coding.shownPath(path)));
      }
      if (failure) return fail(progress, *failure);
      const RunInput input(text.size());
      // Backtracking a run may do beyond quick scans: a few seconds' worth, and more
      // for a larger input.
      const PatternWork patternWork(kPatternWorkBase + kPatternWorkPerByte * text.size());
      if (runStages(text, path, shownPath, options, coding, progress)) return true;
      // What was doubtful about the files may explain the failure.
      warn(coding.warnings(), progress);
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
