#include "pipeline/morvane.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/lines.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/fast/opening_survey.h"
#include "pipeline/import_trail.h"
#include "pipeline/leftovers.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/site_warnings.h"
#include "pipeline/stages.h"
#include "pipeline/written_places.h"
#include "text/regexp.h"
#include "text/regexp_engine.h"

namespace tesvindo {
namespace {

bool fail(Progress& progress, std::string_view message) {
  progress.failed(message);
  return false;
}

// The gist of a failure message in one line, for its diagnostic: the reason, then what
// it names (after " > " when the line cites the log).
std::string failureGist(std::string_view message) {
  const LineList lines = splitLines(messageLines(message));
  std::string gist = lines.size() > 1 ? std::string(lines[1]) : std::string();
  if (lines.size() > 2) {
    std::string_view subject = lines[2];
    const std::size_t cited = subject.find(" > ");
    if (cited != std::string_view::npos) subject.remove_prefix(cited + 3);
    gist += " " + std::string(subject);
  }
  return gist;
}

// A failure of `run`: with the places a stage named, for their diagnostics, and `also`,
// what else points at a likely cause.
bool fail(Run& run, std::string_view message, const std::vector<Diagnostic>& also = {}) {
  if (run.failurePlaces().empty() && also.empty()) return fail(run.progress(), message);
  std::vector<Diagnostic> places = run.failurePlaces();
  for (auto& place : places) place.text = failureGist(message);
  places.insert(places.end(), also.begin(), also.end());
  run.progress().failedAt(message, places);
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

void warn(const std::vector<Diagnostic>& warnings, Progress& progress) {
  for (const auto& d : warnings) progress.warnedAt(warningMessage(d), d);
}

// Ends a run whose every stage succeeded: done, then the warnings about files read in
// doubt, the files a zero byte cut short and the warnings about the exports; a strict
// run fails on the latter two instead.
bool finish(const SiteWarnings& site, Run& run, bool& cutsTold) {
  Progress& progress = run.progress();
  std::vector<Diagnostic> warnings = run.coding().cuts();
  const auto exports = site.warnings();
  warnings.insert(warnings.end(), exports.begin(), exports.end());
  if (!warnings.empty() && run.options().strict) {
    for (auto& d : warnings) d.error = true;
    progress.failedAt(strictFailure(warnings), warnings);
    cutsTold = true;
    return false;
  }
  progress.sbProgress(kStageDone, kMsgStage10);
  warn(run.coding().warnings(), progress);
  warn(warnings, progress);
  return true;
}

// The lines of a structure failure naming the begin and end directives of unknown kinds
// and the places where a zero byte cut a file short, either of which may have caused it.
std::string causeLines(const std::vector<Diagnostic>& unknown,
                       const std::vector<Diagnostic>& cuts) {
  std::string lines;
  for (const auto& d : unknown) {
    lines +=
        fillIn(kMsgUnknownBlock, d.file, std::to_string(d.line)) + messageValue(d.text) + "\\n";
  }
  for (const auto& d : cuts) {
    lines += fillIn(kMsgLeftoverAt, d.file, std::to_string(d.line)) + messageValue(d.text) + "\\n";
  }
  return lines;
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

// Runs `stage` over `text` unless `survey` shows that the text holds nothing it finds
// (the stage would leave it as it is); after a stage that ran, surveys the text again.
template <class Stage>
StageResult unlessNothingFor(bool mayHold, OpeningSurvey& survey, const std::string& text,
                             Stage&& stage) {
  if (!mayHold) return {};
  StageResult result = stage();
  if (!result) survey = OpeningSurvey(text);
  return result;
}

// Stages 2 and 3: imports, then the structure check. The trail of where each line
// came from is only needed until the check has passed.
bool importAndCheck(std::string& text, Run& run, SiteNames& names, OpeningSurvey& survey,
                    bool& cutsTold) {
  Progress& progress = run.progress();
  progress.sbProgress(kStageImport, kMsgStage2);
  // Where the lines of the log came from, for a structure error to name. A text that
  // imports nothing stays as it is until the check is done.
  const bool imports = survey.mayHoldDirective("import");
  run.traceImports(text, maxTextBytesFor(text.size()),
                   imports ? Imports::Expected : Imports::Absent);
  if (auto failure =
          unlessNothingFor(imports, survey, text, [&] { return expandImports(text, run); })) {
    return fail(run, *failure);
  }
  // The names the site defines, for hints at what a leftover directive meant, and where
  // the doubtful directives were written, while the trail knows.
  names = collectSiteNames(text, survey.directiveLines());
  run.noteWritten(WrittenPlaces(text, survey.directiveLines(), names, run.trail()));

  progress.sbProgress(kStageCheck, kMsgStage3);
  writeLog(text, run);
  const StageResult failure = checkStructure(text, run, survey.directiveLines());
  run.dropTrail();
  if (failure) {
    // The message names a line of the log just written.
    const auto unknown = unknownBlockWarnings(run.written());
    const auto& cuts = run.coding().cuts();
    std::vector<Diagnostic> causes = unknown;
    causes.insert(causes.end(), cuts.begin(), cuts.end());
    // The failure names a line of the log: where that is, unless beside the program.
    std::string logLine;
    if (run.options().logElsewhere) {
      logLine = fillIn(kMsgLogAt, run.coding().shownPath(run.logPath()));
    }
    fail(run, *failure + causeLines(unknown, cuts) + logLine, causes);
    cutsTold = true;
    progress.logCited(run.logPath());
    return false;
  }
  return true;
}

// Stages 2 to 10 over the loaded working text.
bool runStages(std::string& text, Run& run, bool& cutsTold) {
  Progress& progress = run.progress();
  SiteNames names;
  // What the openings of the working text may start, so that a stage with nothing to
  // do needs no search of the whole text.
  OpeningSurvey survey(text);
  if (!importAndCheck(text, run, names, survey, cutsTold)) return false;

  progress.sbProgress(kStageLoop, kMsgStage4);
  if (auto failure = unlessNothingFor(survey.mayHoldBeginLine("begin-exec-loop"), survey, text,
                                      [&] { return expandLoops(text, run); })) {
    return fail(run, *failure);
  }
  progress.sbProgress(kStageDropTables, {});
  if (auto failure = unlessNothingFor(survey.mayHoldBeginLine("begin-define-table"), survey, text,
                                      [&] { return removeTables(text, run); })) {
    return fail(run, *failure);
  }

  progress.sbProgress(kStageInclude, kMsgStage6);
  if (auto failure = unlessNothingFor(survey.mayHoldDirective("include"), survey, text,
                                      [&] { return expandIncludes(text, run); })) {
    return fail(run, *failure);
  }
  progress.sbProgress(kStageDropComponents, {});
  if (auto failure = unlessNothingFor(survey.mayHoldBeginLine("begin-define-component"), survey,
                                      text, [&] { return removeComponents(text, run); })) {
    return fail(run, *failure);
  }

  progress.sbProgress(kStageConvert, kMsgStage8);
  if (survey.mayHoldBeginLine("begin-exec-convert")) {
    if (auto failure = convertBlocks(text, run)) return fail(run, *failure);
  }
  platform::releaseFreedMemory();

  progress.sbProgress(kStageExport, kMsgStage9);
  // The log is written while the export stage finds its first block and writes its
  // file, which leaves the text as it is until then.
  LogWriting log(text, run);
  SiteWarnings site(names, run.written());
  site.unknownBlocks();
  const auto inspect = [&](const std::string& file, std::string_view argument,
                           std::string_view body) { site.exported(file, argument, body); };
  // A strict run publishes nothing it would warn about: its old pages stay.
  const auto publish = [&] {
    return !(run.options().strict && !(site.empty() && run.coding().cuts().empty()));
  };
  const auto settled = [&] { log.finish(); };
  const StageResult failure = exportBlocks(text, run, inspect, publish, settled);
  log.finish();
  if (failure) return fail(run, *failure);
  return finish(site, run, cutsTold);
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
        return fail(run, *failure);
      }
      run.loaded(text.size());
      bool cutsTold = false;  // the failure named them
      if (runStages(text, run, cutsTold)) return true;
      // What was doubtful about the files may explain the failure.
      warn(run.coding().warnings(), progress);
      if (!cutsTold) warn(run.coding().cuts(), progress);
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
