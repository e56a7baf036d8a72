// Stage 9: export.

#include "base/files.h"
#include "base/paths.h"
#include "base/replace.h"
#include "pipeline/block_loop.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/stages.h"

namespace tesvindo {

StageResult fnExportBlocks(std::string& text, std::string_view definitionPath,
                           Progress& progress) {
  const std::string directory = fnExtractDir(definitionPath);
  return fnEachBlock(text, ptnBeginDefineExport, kMsgExportNesting,
                     [&](const FoundBlock& block, std::string&) -> StageResult {
                       const std::string joined = fnJoinPath(directory, block.argument);
                       if (!fnSaveText(joined, block.body)) {
                         return fnFill(kMsgExportFailed, joined);
                       }
                       progress.sbExported(joined);
                       return {};
                     });
}

}  // namespace tesvindo
