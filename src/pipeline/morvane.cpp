#include "pipeline/morvane.h"

#include <exception>
#include <new>
#include <string>

#include "base/files.h"
#include "base/log_location.h"
#include "base/replace.h"
#include "pipeline/messages.h"
#include "pipeline/stages.h"
#include "text/regexp.h"

namespace tesvindo {
namespace {

bool fail(Progress& progress, std::string_view message) {
  progress.sbProgress(-1, message);
  return false;
}

// A pattern as the memo can show it: its backslashes become full-width ones (＼), so
// that "\n" in a pattern is not taken for a line break of the message.
std::string shownPattern(std::string_view pattern) {
  return fnReplaceAll(pattern, "\\", "\x81\x5F");
}

// Stages 2 to 10 over the loaded working text.
bool runStages(std::string& text, std::string_view path, Progress& progress) {
  progress.sbProgress(2, kMsgStage2);
  if (auto failure = fnExpandImports(text, path)) return fail(progress, *failure);

  progress.sbProgress(3, kMsgStage3);
  fnWriteLog(text, progress);
  if (auto failure = fnCheckStructure(text)) {
    // The message names a line of the log just written.
    fail(progress, *failure);
    progress.sbLogCited(logFilePath());
    return false;
  }

  progress.sbProgress(4, kMsgStage4);
  if (auto failure = fnExpandLoops(text)) return fail(progress, *failure);
  progress.sbProgress(5, {});
  if (auto failure = fnRemoveTables(text)) return fail(progress, *failure);

  progress.sbProgress(6, kMsgStage6);
  if (auto failure = fnExpandIncludes(text)) return fail(progress, *failure);
  progress.sbProgress(7, {});
  if (auto failure = fnRemoveComponents(text)) return fail(progress, *failure);

  progress.sbProgress(8, kMsgStage8);
  if (auto failure = fnConvertBlocks(text)) return fail(progress, *failure);

  progress.sbProgress(9, kMsgStage9);
  fnWriteLog(text, progress);
  if (auto failure = fnExportBlocks(text, path, progress)) return fail(progress, *failure);

  progress.sbProgress(10, kMsgStage10);
  return true;
}

}  // namespace

bool fnMorvaneText(std::string_view path, Progress& progress) {
  progress.sbProgress(1, kMsgStage1);
  std::string text;
  try {
    if (!fnLoadText(path, text)) return fail(progress, fnFill(kMsgLoadFailed, path));
    return runStages(text, path, progress);
  } catch (const PatternFailure& e) {
    return fail(progress, fnFill(kMsgPatternFailed, shownPattern(e.pattern), e.reason));
  } catch (const ERegExpr& e) {
    return fail(progress, fnFill(kMsgPatternFailed, "", e.what()));
  } catch (const std::bad_alloc&) {
    return fail(progress, fnFill(kMsgUnexpected, "out of memory"));
  } catch (const std::exception& e) {
    return fail(progress, fnFill(kMsgUnexpected, e.what()));
  }
}

}  // namespace tesvindo
