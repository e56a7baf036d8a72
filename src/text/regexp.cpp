/*
 * Walks the matches of a compiled pattern and turns them into an offset, a group's text or a
 * replaced text. The callbacks given to forEachMatch return false to stop the walk, while
 * regSearch makes a single search from offset 0. A RegMatch holds offsets only, so group needs the
 * same text that was searched.
 */
#include "text/regexp.h"

#include "text/regexp_engine.h"
#include "text/template_expand.h"

namespace tesvindo {
namespace {

// Calls visit(match) for every match in order until it returns false. Each search starts
// where the previous match ended, one byte further after an empty match.
template <class Visit>
void forEachMatch(std::string_view pattern, std::string_view text, bool multiLine, bool ignoreCase,
                  Visit visit) {
  const auto compiled = compilePattern(pattern, multiLine, ignoreCase);
  RegMatch match;
  std::size_t from = 0;
  // Equality lets an empty match at the end count: "a*" on "ba" matches at 0, 1 and 2, then from
  // becomes 3 and the loop ends.
  while (from <= text.size() && searchFrom(*compiled, text, from, match)) {
    if (!visit(match)) return;
    const auto end = static_cast<std::size_t>(match.end[0]);
    from = match.end[0] > match.start[0] ? end : end + 1;
  }
}

}  // namespace

std::string_view RegMatch::group(std::string_view text, int g) const {
  if (g < 0 || g >= kRegGroups || start[g] < 0) return {};
  return text.substr(static_cast<std::size_t>(start[g]),
                     static_cast<std::size_t>(end[g] - start[g]));
}

bool regSearch(std::string_view pattern, std::string_view text, bool multiLine, bool ignoreCase,
               RegMatch& match) {
  const auto compiled = compilePattern(pattern, multiLine, ignoreCase);
  return searchFrom(*compiled, text, 0, match);
}

std::ptrdiff_t fnRegPos(std::string_view pattern, bool ignoreCase, std::string_view text, int n) {
  std::ptrdiff_t result = -1;
  int index = 0;
  forEachMatch(pattern, text, false, ignoreCase, [&](const RegMatch& m) {
    // A negative n acts like 0 and picks the first match.
    if (index++ < n) return true;
    result = m.start[0];
    return false;
  });
  return result;
}

std::string fnRegMatch(std::string_view pattern, std::string_view text, int n, int k,
                       bool multiLine, bool ignoreCase) {
  std::string result;
  int index = 0;
  forEachMatch(pattern, text, multiLine, ignoreCase, [&](const RegMatch& m) {
    if (index++ < n) return true;
    result = m.group(text, k + 1);
    return false;
  });
  return result;
}

std::string fnRegReplace(std::string_view text, std::string_view pattern, std::string_view tmpl,
                         bool multiLine, bool ignoreCase) {
  std::string result;
  std::size_t cursor = 0;
  forEachMatch(pattern, text, multiLine, ignoreCase, [&](const RegMatch& m) {
    // The byte stepped over after an empty match is copied here by the next match, or by the final
    // append: replacing "x*" in "ab" with "-" gives "-a-b-".
    result.append(text.substr(cursor, static_cast<std::size_t>(m.start[0]) - cursor));
    expandTemplate(tmpl, text, m, result);
    cursor = static_cast<std::size_t>(m.end[0]);
    return true;
  });
  result.append(text.substr(cursor));
  return result;
}

}  // namespace tesvindo
