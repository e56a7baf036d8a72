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
  std::string_view rest = text.substr(std::min(begin.start + begin.length, text.size()));
  for (int depth = 1; depth > 0;) {
    const Line nested = findLine(anyBeginPattern, rest, match);
    const Line closing = findLine(anyEndPattern, rest, match);
    const bool deeper = nested.found && (!closing.found || nested.start < closing.start);
    const bool shallower = closing.found && (!nested.found || closing.start < nested.start);
    if (!deeper && !shallower) return -1;
    const Line& line = deeper ? nested : closing;
    const std::size_t taken = std::min(line.start + line.length, rest.size());
    // A begin line that takes no bytes would be found again and again.
    if (deeper && taken == 0) return -1;
    depth += deeper ? 1 : -1;
    whole.append(rest.substr(0, taken));
    body.append(rest.substr(0, depth > 0 ? taken : line.start));
    rest.remove_prefix(taken);
  }
  return 1;
}

}  // namespace tesvindo
