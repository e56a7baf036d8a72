#include "pipeline/block_loop.h"

#include "pipeline/expansion.h"
#include "pipeline/fast/stage_text.h"
#include "pipeline/run.h"
#include "pipeline/search.h"

namespace tesvindo {

namespace {

StageResult walkBlocks(std::string& text, const Run& run, std::string_view beginPattern,
                       std::string_view nestingMessage, const BlockAction& action,
                       TextWatcher* watcher, bool grows) {
  auto budget = run.budgetFor(text.size());
  StageText working(std::move(text), grows);
  working.watch(watcher);
  BlockSpan span;
  // An action that looks definitions up may make the text whole, which moves the rest
  // and voids views of it: a walk with a watcher hands out copies of its blocks.
  std::string wholeCopy, bodyCopy;
  StageResult result;
  try {
    for (;;) {
      // Nothing before the rest can match (StageText::reopenBeginLine), so the first
      // begin line of the rest is the first of the whole text.
      const BlockStatus status = stageBlockSpan(beginPattern, working.rest(), span);
      if (status == BlockStatus::None) break;
      // The rest from the begin line on: advancing moves only the bytes before it, so
      // the block's views stay.
      working.advance(static_cast<std::size_t>(span.whole.data() - working.rest().data()));
      if (status == BlockStatus::Broken) {
        result = std::string(nestingMessage);
        break;
      }
      std::string replacement;
      const std::string argument(span.argument);
      if (watcher != nullptr) {
        wholeCopy.assign(span.whole);
        bodyCopy.assign(span.body);
        span.whole = wholeCopy;
        span.body = bodyCopy;
      }
      const FoundBlock block{argument, span.body, working,
                             budget.room(working.size(), span.whole.size())};
      if ((result = action(block, replacement))) break;
      if ((result = working.replaceFront(span.whole, replacement, budget))) break;
      working.reopenBeginLine();
    }
  } catch (...) {
    text = working.take();
    throw;
  }
  text = working.take();
  return result;
}

}  // namespace

StageResult eachBlock(std::string& text, const Run& run, std::string_view beginPattern,
                      std::string_view nestingMessage, const BlockAction& action,
                      TextWatcher* watcher) {
  return walkBlocks(text, run, beginPattern, nestingMessage, action, watcher, true);
}

StageResult eachBlockRemoved(std::string& text, const Run& run, std::string_view beginPattern,
                             std::string_view nestingMessage, const BlockAction& action) {
  return walkBlocks(text, run, beginPattern, nestingMessage, action, nullptr, false);
}

StageResult removeBlocks(std::string& text, const Run& run, std::string_view beginPattern,
                         std::string_view nestingMessage) {
  return eachBlockRemoved(text, run, beginPattern, nestingMessage,
                          [](const FoundBlock&, std::string&) -> StageResult { return {}; });
}

}  // namespace tesvindo
