#pragma once
// Balanced begin/end block search.

#include <string>
#include <string_view>

namespace tesvindo {

// Finds the first block that `beginPattern` opens in `text` and the end line that
// balances it, counting begin and end lines of any kind in between. Group 1 of each
// pattern spans its whole match; group 2 of `beginPattern` is the argument.
// Returns 1 (found and closed), 0 (no such begin line; outputs empty) or -1 (broken
// nesting; outputs hold what was consumed). Patterns are matched ignoring case,
// multi-line mode off. Throws ERegExpr for a pattern that does not compile.
int fnRegBlock(std::string_view beginPattern, std::string_view anyBeginPattern,
               std::string_view anyEndPattern, std::string_view text, std::string& argument,
               std::string& whole, std::string& body);

// The parts of a block as views into the searched text. The whole block and its body
// are each one run of that text: the body runs from behind the begin line to the
// start of the balancing end line.
struct BlockSpan {
  std::string_view argument, whole, body;
};

// fnRegBlock without copies: the same status, and `block` views what fnRegBlock
// would copy.
int regBlockSpan(std::string_view beginPattern, std::string_view anyBeginPattern,
                 std::string_view anyEndPattern, std::string_view text, BlockSpan& block);

}  // namespace tesvindo
