// Stages 4 and 5: table loops and the removal of table definitions.

#include "base/files.h"
#include "base/replace.h"
#include "pipeline/block_loop.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/fast/definition_index.h"
#include "pipeline/fast/stage_text.h"
#include "pipeline/loop_rows.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"
#include "pipeline/written_places.h"
#include "text/regexp.h"

namespace tesvindo {
StageResult expandLoops(std::string& text, const Run& run) {
  DefinitionIndex tables(ptnBeginDefineTable, "begin-define-table(");
  return eachBlock(
      text, run, ptnBeginExecLoop, kMsgLoopNesting,
      [&tables, &run](const FoundBlock& block, std::string& replacement) -> StageResult {
        const std::string table = stageGroup(ptnLoopArgument, block.argument, 0);
        std::string alias = stageGroup(ptnLoopArgument, block.argument, 2);
        if (alias.empty()) alias = table;
        std::string tableArgument, tableWhole, tableBody;
        if (tables.find(block.text, table, tableArgument, tableWhole, tableBody) !=
            BlockStatus::Found) {
          if (const auto place = run.written().placeOf("begin-exec-loop", block.argument)) {
            run.placeFailure(*place);
          }
          return fillIn(kMsgTableNotFound, table);
        }
        if (!expandRows(block.body, alias, tableBody, block.room, replacement)) {
          return runawayFailure(block.text.rest());  // names the loop's begin line
        }
        return {};
      },
      &tables);
}

StageResult removeTables(std::string& text, const Run& run) {
  return removeBlocks(text, run, fillInPattern(ptnBeginDefineTable, ptnAnyName), kMsgTableNesting);
}

}  // namespace tesvindo
