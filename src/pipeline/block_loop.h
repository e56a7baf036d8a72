#pragma once
// The walk of the block stages: find the first block of a kind, let the stage decide
// what replaces it, replace it, and again until none is left.

#include <functional>
#include <string>
#include <string_view>

#include "pipeline/failure.h"

namespace tesvindo {

class Run;
class StageText;
class TextWatcher;

// A block that a stage found in the working text. In a walk without a watcher the
// body views the text itself, and the action may not make the text whole.
struct FoundBlock {
  const std::string& argument;  // the begin line's argument
  std::string_view body;        // the lines between the begin and the end line, in `text`
  const StageText& text;        // the working text, the block at the start of its rest
  std::size_t room;             // the most bytes the replacement may have (the text bound)
};

// What a stage does to one block: sets `replacement` (empty on entry) to the text that
// takes the whole block's place, or returns the stage's failure.
using BlockAction = std::function<StageResult(const FoundBlock& block, std::string& replacement)>;

// Replaces each block that `beginPattern` opens in `text`, first to last, by what
// `action` gives for it, counting the replacements against the bounds of `run`. Each search
// resumes where the last replacement could first have made a begin line.
// Broken nesting fails with `nestingMessage`; a failure of `action` ends the walk.
// `watcher`, when given, is told of every change of the working text.
StageResult eachBlock(std::string& text, const Run& run, std::string_view beginPattern,
                      std::string_view nestingMessage, const BlockAction& action,
                      TextWatcher* watcher = nullptr);

// eachBlock for an action that leaves every replacement empty: the blocks are only
// removed, so the working text never grows.
StageResult eachBlockRemoved(std::string& text, const Run& run, std::string_view beginPattern,
                             std::string_view nestingMessage, const BlockAction& action);

// Removes every block that `beginPattern` opens (stages 5 and 7); broken nesting
// fails with `nestingMessage`.
StageResult removeBlocks(std::string& text, const Run& run, std::string_view beginPattern,
                         std::string_view nestingMessage);

}  // namespace tesvindo
