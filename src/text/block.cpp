#include "text/block.h"

#include <algorithm>
#include <cstddef>

#include "base/large_text.h"
#include "text/regexp.h"

namespace tesvindo {
namespace {

// First match of a line pattern in `text`: its start and the length of its group 1.
struct Line {
  bool found = false;
  std::size_t start = 0;
  std::size_t length = 0;
};

Line findLine(std::string_view pattern, std::string_view text, RegMatch& match) {
  Line line;
  line.found = regSearch(pattern, text, false, true, match);
  if (line.found) {
    line.start = static_cast<std::size_t>(match.start[0]);
    line.length = match.group(text, 1).size();
  }
  return line;
}

}  // namespace

int regBlockSpan(std::string_view beginPattern, std::string_view anyBeginPattern,
                 std::string_view anyEndPattern, std::string_view text, BlockSpan& block) {
  block = {};
  RegMatch match;
  const Line begin = findLine(beginPattern, text, match);
  if (!begin.found) return 0;
  block.argument = match.group(text, 2);
  const std::size_t start = begin.start;
  const std::size_t bodyStart = std::min(begin.start + begin.length, text.size());
  // Every line taken before the balancing one belongs to the body as a whole; of the
  // balancing end line, the body ends where it starts.
  std::size_t end = bodyStart;
  std::size_t bodyEnd = bodyStart;
  int status = 1;
  // The next begin and end line from `end` on, as offsets into `text`. A line found
  // further on is still the next one after bytes before it are taken (a match depends
  // only on the bytes from its start), so each is searched for once, not once per
  // nesting step: deep nesting stays linear.
  Line nested, closing;
  bool nestedKnown = false, closingKnown = false;
  const auto next = [&](std::string_view pattern, Line& line, bool& known) {
    if (known && (!line.found || line.start >= end)) return;
    line = findLine(pattern, text.substr(end), match);
    line.start += end;
    known = true;
  };
  for (int depth = 1; depth > 0;) {
    next(anyBeginPattern, nested, nestedKnown);
    next(anyEndPattern, closing, closingKnown);
    const bool deeper = nested.found && (!closing.found || nested.start < closing.start);
    const bool shallower = closing.found && (!nested.found || closing.start < nested.start);
    if (!deeper && !shallower) {
      status = -1;
      break;
    }
    const Line& line = deeper ? nested : closing;
    const std::size_t taken = std::min(line.start + line.length, text.size()) - end;
    // A begin line that takes no bytes would be found again and again.
    if (deeper && taken == 0) {
      status = -1;
      break;
    }
    depth += deeper ? 1 : -1;
    bodyEnd = depth > 0 ? end + taken : line.start;
    end += taken;
    // The line taken is behind: look for the next of its kind.
    (deeper ? nestedKnown : closingKnown) = false;
  }
  block.whole = text.substr(start, end - start);
  block.body = text.substr(bodyStart, bodyEnd - bodyStart);
  return status;
}

int fnRegBlock(std::string_view beginPattern, std::string_view anyBeginPattern,
               std::string_view anyEndPattern, std::string_view text, std::string& argument,
               std::string& whole, std::string& body) {
  // Cleared first: an engine error leaves them empty.
  argument.clear();
  whole.clear();
  body.clear();
  BlockSpan block;
  const int status = regBlockSpan(beginPattern, anyBeginPattern, anyEndPattern, text, block);
  argument.assign(block.argument);
  reserveLargeText(whole, block.whole.size());
  whole.assign(block.whole);
  reserveLargeText(body, block.body.size());
  body.assign(block.body);
  return status;
}

}  // namespace tesvindo
