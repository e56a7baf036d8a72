// Stages 4 and 5: table loops and the removal of table definitions.

#include "base/files.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"
#include "pipeline/reference/block_loop.h"
#include "pipeline/reference/stages.h"
#include "pipeline/search.h"
#include "text/regexp.h"

namespace tesvindo::reference {
namespace {

// One copy of the loop body per non-empty data row of the table body, each with
// the row's cells in place of the loop references to its columns.
std::string expandRows(std::string_view loopBody, std::string_view alias,
                       std::string_view tableBody) {
  const LineList lines = fnSplitText(tableBody, "\r\n");
  // A table without a header line has no columns and no rows.
  if (lines.empty()) return {};
  const LineList columns = fnSplitText(lines.front(), "\t");
  std::vector<std::string> references;
  for (const auto& column : columns) references.push_back(fillInPattern(ptnLoopRef, alias, column));
  std::string result;
  for (std::size_t row = 1; row < lines.size(); ++row) {
    if (lines[row].empty()) continue;
    const LineList cells = fnSplitText(lines[row], "\t");
    std::string copy(loopBody);
    for (std::size_t c = 0; c < references.size(); ++c) {
      const std::string cell = c < cells.size() ? cells[c] : std::string();
      // Cells arrive exactly as written: no template escapes or group references.
      copy = stageReplace(copy, references[c], literalTemplate(cell));
    }
    result += copy;
  }
  return result;
}

}  // namespace

StageResult expandLoops(std::string& text) {
  return eachBlock(text, ptnBeginExecLoop, kMsgLoopNesting,
                   [&text](const FoundBlock& block, std::string& replacement) -> StageResult {
                     const std::string table = stageGroup(ptnLoopArgument, block.argument, 0);
                     std::string alias = stageGroup(ptnLoopArgument, block.argument, 2);
                     if (alias.empty()) alias = table;
                     std::string tableArgument, tableWhole, tableBody;
                     const std::string tablePattern =
                         fillInPattern(ptnBeginDefineTable, quoteSjisName(table));
                     if (stageBlock(tablePattern, text, tableArgument, tableWhole, tableBody) !=
                         BlockStatus::Found) {
                       return fillIn(kMsgTableNotFound, table);
                     }
                     replacement = expandRows(block.body, alias, tableBody);
                     return {};
                   });
}

StageResult removeTables(std::string& text) {
  return removeBlocks(text, fillInPattern(ptnBeginDefineTable, ptnAnyName), kMsgTableNesting);
}

}  // namespace tesvindo::reference
