#pragma once
// What the directive openings ("{:") of a text may start, found in one walk over them,
// so that a stage whose directives the text cannot hold skips its searches of the
// whole text and leaves the text as it is, as its first search, finding nothing, would.

#include <bitset>
#include <string_view>
#include <vector>

#include "pipeline/directive_syntax.h"

namespace tesvindo {

class OpeningSurvey {
 public:
  explicit OpeningSurvey(std::string_view text);

  // False when no opening is followed by spaces and then `keyword` and "(" as written,
  // which every match of the import and include patterns (line and inline form) holds.
  bool mayHoldDirective(std::string_view keyword) const;

  // False when no opening is followed by its run of non-word bytes (\W) and then
  // `keyword` (a "begin-" kind) and "(" in any letter case, which every match of the
  // begin patterns of that kind holds, with or without case.
  bool mayHoldBeginLine(std::string_view keyword) const;

  // The lines that hold an opening, as linesHolding(text, kOpening) gives them: views
  // into the text, which the checks of a text unchanged since read instead of searching
  // it again.
  const std::vector<std::string_view>& directiveLines() const { return lines_; }

 private:
  static std::size_t indexOf(std::string_view keyword);

  // By the index of a keyword in kKeywords.
  std::bitset<kKeywords.size()> directives_;
  std::bitset<kKeywords.size()> beginLines_;
  std::vector<std::string_view> lines_;
};

}  // namespace tesvindo
