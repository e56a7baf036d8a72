#include "text/block.h"

#include <algorithm>
#include <cstddef>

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

int fnRegBlock(std::string_view beginPattern, std::string_view anyBeginPattern,
               std::string_view anyEndPattern, std::string_view text, std::string& argument,
               std::string& whole, std::string& body) {
  argument.clear();
  whole.clear();
  body.clear();
  RegMatch match;
  const Line begin = findLine(beginPattern, text, match);
  if (!begin.found) return 0;
  argument = match.group(text, 2);
  whole = text.substr(begin.start, begin.length);
  std::size_t at = std::min(begin.start + begin.length, text.size());
  // The next begin and end line from `at` on, as offsets into `text`. A line found
  // further on is still the next one after bytes before it are consumed (a match
  // depends only on the bytes from its start), so each is searched for once, not once
  // per nesting step: deep nesting stays linear.
  Line nested, closing;
  bool nestedKnown = false, closingKnown = false;
  const auto next = [&](std::string_view pattern, Line& line, bool& known) {
    if (known && (!line.found || line.start >= at)) return;
    line = findLine(pattern, text.substr(at), match);
    line.start += at;
    known = true;
  };
  for (int depth = 1; depth > 0;) {
    next(anyBeginPattern, nested, nestedKnown);
    next(anyEndPattern, closing, closingKnown);
    const bool deeper = nested.found && (!closing.found || nested.start < closing.start);
    const bool shallower = closing.found && (!nested.found || closing.start < nested.start);
    if (!deeper && !shallower) return -1;
    const Line& line = deeper ? nested : closing;
    const std::size_t taken = std::min(line.start + line.length, text.size()) - at;
    // A begin line that takes no bytes would be found again and again.
    if (deeper && taken == 0) return -1;
    depth += deeper ? 1 : -1;
    const std::string_view rest = text.substr(at);
    whole.append(rest.substr(0, taken));
    body.append(rest.substr(0, depth > 0 ? taken : line.start - at));
    at += taken;
    // The line taken is behind: look for the next of its kind.
    (deeper ? nestedKnown : closingKnown) = false;
  }
  return 1;
}

}  // namespace tesvindo
