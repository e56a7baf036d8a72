// Stages 4 and 5: table loops and the removal of table definitions.

#include "base/files.h"
#include "base/replace.h"
#include "pipeline/block_loop.h"
#include "pipeline/loop_rows.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/search.h"
#include "pipeline/stage_text.h"
#include "pipeline/stages.h"
#include "text/regexp.h"

namespace tesvindo {
StageResult expandLoops(std::string& text) {
  return eachBlock(text, ptnBeginExecLoop, kMsgLoopNesting,
                   [](const FoundBlock& block, std::string& replacement) -> StageResult {
                     const std::string table = stageGroup(ptnLoopArgument, block.argument, 0);
                     std::string alias = stageGroup(ptnLoopArgument, block.argument, 2);
                     if (alias.empty()) alias = table;
                     std::string tableArgument, tableWhole, tableBody;
                     const std::string tablePattern =
                         fillIn(ptnBeginDefineTable, quoteSjisName(table));
                     if (stageBlock(tablePattern, block.text.copy(), tableArgument, tableWhole,
                                    tableBody) != BlockStatus::Found) {
                       return fillIn(kMsgTableNotFound, table);
                     }
                     replacement = expandRows(block.body, alias, tableBody);
                     return {};
                   });
}

StageResult removeTables(std::string& text) {
  return removeBlocks(text, fillIn(ptnBeginDefineTable, ptnAnyName), kMsgTableNesting);
}

}  // namespace tesvindo
