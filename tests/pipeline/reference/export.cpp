// Stage 9: export.

#include "base/files.h"
#include "base/paths.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"
#include "pipeline/reference/block_loop.h"
#include "pipeline/reference/stages.h"

namespace tesvindo::reference {

// The callback leaves its second parameter unnamed because it never sets a replacement: the body
// goes to the file instead.
StageResult exportBlocks(std::string& text, std::string_view definitionPath, Progress& progress) {
  const std::string directory = fnExtractDir(definitionPath);
  return eachBlock(text, ptnBeginDefineExport, kMsgExportNesting,
                   [&](const FoundBlock& block, std::string&) -> StageResult {
                     const std::string joined = fnJoinPath(directory, block.argument);
                     // Progress is told after the save succeeds, so a failed path is never
                     // announced as exported. Files that earlier blocks wrote are not removed by
                     // this callback.
                     if (!fnSaveText(joined, block.body)) {
                       return fillIn(kMsgExportFailed, joined);
                     }
                     progress.fileExported(joined);
                     return {};
                   });
}

}  // namespace tesvindo::reference
