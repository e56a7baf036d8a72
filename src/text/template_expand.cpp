#include "text/template_expand.h"

#include <algorithm>
#include <cstddef>

namespace tesvindo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at k; numbers beyond the groups come out as kRegGroups.
int readGroupNumber(std::string_view t, std::size_t& k) {
  int number = 0;
  for (; k < t.size() && isDigit(t[k]); ++k)
    number = std::min(number * 10 + (t[k] - '0'), kRegGroups);
  return number;
}

// The group that the reference after the "$" at `dollar` names, and the offset past the
// reference; -1 when the "$" begins no valid reference.
int readReference(std::string_view t, std::size_t dollar, std::size_t& next) {
  std::size_t k = dollar + 1;
  if (k >= t.size()) return -1;
  if (t[k] == '&') {
    next = k + 1;
    return 0;
  }
  if (isDigit(t[k])) {
    const int group = readGroupNumber(t, k);
    next = k;
    return group;
  }
  if (t[k] != '{') return -1;
  ++k;
  int group = 0;
  if (k < t.size() && t[k] == '&') {
    ++k;
  } else if (k < t.size() && isDigit(t[k])) {
    group = readGroupNumber(t, k);
  } else {
    return -1;
  }
  if (k >= t.size() || t[k] != '}') return -1;
  next = k + 1;
  return group;
}

}  // namespace

void expandTemplate(std::string_view tmpl, std::string_view text, const RegMatch& match,
                    std::string& out) {
  std::size_t k = 0;
  while (k < tmpl.size()) {
    const char c = tmpl[k];
    if (c == '\\' && k + 1 < tmpl.size()) {
      out += tmpl[k + 1];
      k += 2;
      continue;
    }
    std::size_t next = 0;
    const int group = c == '$' ? readReference(tmpl, k, next) : -1;
    if (group < 0) {
      out += c;
      ++k;
      continue;
    }
    out += match.group(text, group);
    k = next;
  }
}

}  // namespace tesvindo
