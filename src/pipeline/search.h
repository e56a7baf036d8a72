#pragma once
// The pattern calls of the stages, in the modes the definition language fixes: every
// pattern the pipeline runs goes through here. Each turns an engine error into a
// PatternFailure that names its pattern.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/block.h"
#include "text/regexp.h"

namespace tesvindo {

// Group k + 1 of the first match of `pattern` in `text`: case-sensitive, multi-line.
std::string stageGroup(std::string_view pattern, std::string_view text, int k);

// The first match of `pattern` in `text` (case-sensitive, multi-line); false when none.
bool stageSearch(std::string_view pattern, std::string_view text, RegMatch& match);

// Offset of the first match of `pattern` in `text`, ignoring case, multi-line mode
// off; -1 when none.
std::ptrdiff_t stagePosNoCase(std::string_view pattern, std::string_view text);

// Group k + 1 of every match of `pattern` in `text`, in text order. For patterns
// without anchors or look-behind, whose matches never end empty.
std::vector<std::string> stageAllGroups(std::string_view pattern, std::string_view text, int k);

// What a block search found.
enum class BlockStatus {
  Found,   // a block, closed by its end line
  None,    // no begin line of the kind
  Broken,  // a begin line whose nesting never closes
};

// The first block that `beginPattern` opens in `text`, nested with the any-begin and
// any-end patterns: its argument, the whole block and its body.
BlockStatus stageBlock(std::string_view beginPattern, std::string_view text, std::string& argument,
                       std::string& whole, std::string& body);

// stageBlock without copies: `block` views the parts in `text`.
BlockStatus stageBlockSpan(std::string_view beginPattern, std::string_view text, BlockSpan& block);

// fnReplaceSJis of `text`.
std::string stageReplace(std::string_view text, std::string_view pattern, std::string_view tmpl);

// A template that inserts `value` exactly as written (backslashes and "$" escaped).
std::string literalTemplate(std::string_view value);

}  // namespace tesvindo
