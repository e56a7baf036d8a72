// Stage 9: export.

#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "base/replace.h"
#include "pipeline/block_loop.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/run_coding.h"
#include "pipeline/stages.h"

namespace tesvindo {

StageResult exportBlocks(std::string& text, std::string_view definitionPath, Progress& progress,
                         const ExportInspector& inspect, RunCoding* coding) {
  const std::string directory = fnExtractDir(definitionPath);
  // The bodies are queued and written together at the end, so that the disk is waited
  // for once rather than once per file.
  SaveBatch exports;
  std::vector<std::string> paths;  // as joined, for the progress and the failure message
  // Writes what was queued; a file that cannot be written comes before any failure met
  // after its block, as it would have ended the stage there.
  const auto writeQueued = [&]() -> StageResult {
    const std::size_t written = exports.commit();
    for (std::size_t k = 0; k < written; ++k) progress.fileExported(paths[k]);
    if (written < paths.size()) {
      return fillIn(kMsgExportFailed, coding ? coding->shownPath(paths[written]) : paths[written]);
    }
    return {};
  };
  StageResult found;
  try {
    found = eachBlockRemoved(
        text, ptnBeginDefineExport, kMsgExportNesting,
        [&](const FoundBlock& block, std::string&) -> StageResult {
          const std::string& name = block.argument;
          const std::string file = fnJoinPath(directory, coding ? coding->fileName(name) : name);
          paths.push_back(file);
          if (inspect) inspect(coding ? coding->shownPath(file) : file, block.body);
          std::string bytes;
          exports.add(file, coding ? coding->written(block.body, bytes) : block.body);
          return {};
        });
  } catch (...) {
    // The files exported before the error stay written, as they would one by one.
    if (auto failure = writeQueued()) return failure;
    throw;
  }
  if (auto failure = writeQueued()) return failure;
  return found;
}

}  // namespace tesvindo
