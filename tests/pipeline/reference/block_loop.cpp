/*
 * Rewrites a text block by block: eachBlock finds a block, lets the action fill in a replacement,
 * swaps it in and searches the new text again until no block is left. Removal is the same loop
 * with an action that leaves the replacement empty.
 */
#include "pipeline/reference/block_loop.h"

#include "pipeline/reference/expansion.h"
#include "pipeline/search.h"

namespace tesvindo::reference {

StageResult eachBlock(std::string& text, std::string_view beginPattern,
                      std::string_view nestingMessage, const BlockAction& action) {
  ExpansionBudget budget;
  std::string argument, whole, body;
  for (;;) {
    switch (stageBlock(beginPattern, text, argument, whole, body)) {
      case BlockStatus::None:
        return {};
      case BlockStatus::Broken:
        return std::string(nestingMessage);
      case BlockStatus::Found:
        break;
    }
    std::string replacement;
    if (auto failure = action(FoundBlock{argument, body}, replacement)) return failure;
    // Ends the loop with a failure when a replacement keeps bringing its own block back.
    if (auto failure = budget.replace(text, whole, replacement)) return failure;
  }
}

StageResult removeBlocks(std::string& text, std::string_view beginPattern,
                         std::string_view nestingMessage) {
  return eachBlock(text, beginPattern, nestingMessage,
                   [](const FoundBlock&, std::string&) -> StageResult { return {}; });
}

}  // namespace tesvindo::reference
