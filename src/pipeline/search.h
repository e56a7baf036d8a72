#pragma once
// The pattern calls of the stages, in the modes the definition language fixes.
// Each turns an engine error into a PatternFailure that names its pattern.

#include <string>
#include <string_view>
#include <vector>

#include "text/regexp.h"

namespace tesvindo {

// Group k + 1 of the first match of `pattern` in `text`: case-sensitive, multi-line.
std::string fnStageGroup(std::string_view pattern, std::string_view text, int k);

// The first match of `pattern` in `text` (case-sensitive, multi-line); false when none.
bool fnStageSearch(std::string_view pattern, std::string_view text, RegMatch& match);

// Group k + 1 of every match of `pattern` in `text`, in text order. For patterns
// without anchors or look-behind, whose matches never end empty.
std::vector<std::string> fnStageAllGroups(std::string_view pattern, std::string_view text, int k);

// The first block that `beginPattern` opens in `text`, nested with the any-begin and
// any-end patterns; the status of fnRegBlock.
int fnStageBlock(std::string_view beginPattern, std::string_view text, std::string& argument,
                 std::string& whole, std::string& body);

// fnReplaceSJis of `text`.
std::string fnStageReplace(std::string_view text, std::string_view pattern, std::string_view tmpl);

// A template that inserts `value` exactly as written (backslashes and "$" escaped).
std::string fnLiteralTemplate(std::string_view value);

}  // namespace tesvindo
