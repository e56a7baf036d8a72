// Stage 9: export.

#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "base/replace.h"
#include "pipeline/block_loop.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/stages.h"

namespace tesvindo {

StageResult exportBlocks(std::string& text, Run& run, const ExportInspector& inspect,
                         const std::function<bool()>& publish,
                         const std::function<void()>& settled) {
  RunCoding& coding = run.coding();
  // The bodies are queued and written together at the end, so that the disk is waited
  // for once rather than once per file.
  SaveBatch exports;
  std::vector<std::string> paths;  // as joined, for the progress and the failure message
  // Writes what was queued; a file that cannot be written comes before any failure met
  // after its block, as it would have ended the stage there.
  const auto writeQueued = [&]() -> StageResult {
    std::vector<bool> unchanged;
    const std::size_t written = exports.commit(true, &unchanged);
    for (std::size_t k = 0; k < written; ++k) {
      if (unchanged[k]) {
        run.progress().fileUnchanged(paths[k]);
      } else {
        run.progress().fileExported(paths[k]);
      }
    }
    if (written < paths.size()) return fillIn(kMsgExportFailed, coding.shownPath(paths[written]));
    return {};
  };
  StageResult found;
  try {
    found = eachBlockRemoved(text, run, ptnBeginDefineExport, kMsgExportNesting,
                             [&](const FoundBlock& block, std::string&) -> StageResult {
                               const std::string file =
                                   fnJoinPath(run.definitionDir(), coding.fileName(block.argument));
                               paths.push_back(file);
                               if (inspect)
                                 inspect(coding.shownPath(file), block.argument, block.body);
                               std::string bytes;
                               exports.add(file, coding.written(block.body, bytes));
                               if (settled) settled();
                               return {};
                             });
  } catch (...) {
    // The files exported before the error stay written, as they would one by one.
    if (auto failure = writeQueued()) return failure;
    throw;
  }
  // Nothing is written when the run holds its files back; the temporary files go with
  // the batch.
  if (!found && publish && !publish()) return {};
  if (auto failure = writeQueued()) return failure;
  return found;
}

}  // namespace tesvindo
