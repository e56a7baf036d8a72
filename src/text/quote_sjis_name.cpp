// quoteSjisName walks the name by Shift-JIS characters and keeps track of escapes and
// bracket classes, the two places where a double-byte character needs another form.
#include <cstddef>

#include "base/bytes.h"
#include "text/hex_escape.h"
#include "text/regexp.h"

namespace tesvindo {
namespace {

// True when a double-byte character (or a lead byte cut off at the end) starts at k.
bool isDoubleByteStart(std::string_view name, std::size_t k) {
  return isLeadByte(static_cast<unsigned char>(name[k]));
}

// Length of a bracket class's opening at k: "[", "[^", and a "]" that is a member there.
std::size_t bracketOpening(std::string_view name, std::size_t k) {
  std::size_t e = k + 1;
  if (e < name.size() && name[e] == '^') ++e;
  if (e < name.size() && name[e] == ']') ++e;
  return e - k;
}

}  // namespace

std::string quoteSjisName(std::string_view name) {
  std::string out;
  bool inBrackets = false;
  for (std::size_t k = 0; k < name.size();) {
    if (isDoubleByteStart(name, k)) {  // a character, or a lead byte cut off at the end
      const std::string_view ch = name.substr(k, charLength(name, k));
      // Inside brackets the bytes are separate members; there no group can shield them.
      out += inBrackets ? hexEscapes(ch) : "(?-i:" + hexEscapes(ch) + ")";
      k += ch.size();
      continue;
    }
    const char c = name[k];
    std::size_t length = 1;
    if (c == '\\' && k + 1 < name.size()) {
      // Before a double-byte character the backslash only made its lead byte literal,
      // which the quoted character is anyway.
      if (isDoubleByteStart(name, k + 1)) {
        ++k;
        continue;
      }
      length = 2;
    } else if (c == '[' && !inBrackets) {
      length = bracketOpening(name, k);
      inBrackets = true;
    } else if (c == ']') {
      inBrackets = false;
    }
    out.append(name.substr(k, length));
    k += length;
  }
  return out;
}

}  // namespace tesvindo
