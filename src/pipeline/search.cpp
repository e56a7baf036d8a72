/*
 * Runs the stages' pattern calls with fixed flags and turns an ERegExpr from the engine into a
 * PatternFailure. The calls go through guarded(), which stageAllGroups() reaches by way of
 * stageSearch(). Block searches also translate the engine's integer status into a BlockStatus.
 */
#include "pipeline/search.h"

#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/failure.h"
#include "text/block.h"
#include "text/regexp.h"
#include "text/replace_sjis.h"

namespace tesvindo {
namespace {

template <class F>
auto guarded(std::string_view pattern, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const ERegExpr& e) {
    // The failure owns a copy of the pattern, as the view may point into a string that unwinding
    // destroys.
    throw PatternFailure{std::string(pattern), e.what()};
  }
}

}  // namespace

std::string stageGroup(std::string_view pattern, std::string_view text, int k) {
  return guarded(pattern, [&] { return fnRegMatch(pattern, text, 0, k, true, false); });
}

bool stageSearch(std::string_view pattern, std::string_view text, RegMatch& match) {
  return guarded(pattern, [&] { return regSearch(pattern, text, true, false, match); });
}

std::vector<std::string> stageAllGroups(std::string_view pattern, std::string_view text, int k) {
  std::vector<std::string> groups;
  RegMatch match;
  std::string_view rest = text;
  // Offsets in `match` are relative to `rest`, which is cut after each match. An empty match ends
  // the loop, as it could otherwise cut nothing and repeat forever.
  while (!rest.empty() && stageSearch(pattern, rest, match) && match.end[0] > match.start[0]) {
    groups.emplace_back(match.group(rest, k + 1));
    rest.remove_prefix(match.end[0]);
  }
  return groups;
}

std::ptrdiff_t stagePosNoCase(std::string_view pattern, std::string_view text) {
  return guarded(pattern, [&] { return fnRegPos(pattern, true, text, 0); });
}

BlockStatus stageBlock(std::string_view beginPattern, std::string_view text, std::string& argument,
                       std::string& whole, std::string& body) {
  // An error is reported under the begin pattern, even when the any-begin or any-end pattern
  // raised it.
  const int status = guarded(beginPattern, [&] {
    return fnRegBlock(beginPattern, ptnAnyBegin, ptnAnyEnd, text, argument, whole, body);
  });
  if (status > 0) return BlockStatus::Found;
  return status == 0 ? BlockStatus::None : BlockStatus::Broken;
}

BlockStatus stageBlockSpan(std::string_view beginPattern, std::string_view text, BlockSpan& block) {
  const int status = guarded(beginPattern, [&] {
    return regBlockSpan(beginPattern, ptnAnyBegin, ptnAnyEnd, text, block);
  });
  if (status > 0) return BlockStatus::Found;
  return status == 0 ? BlockStatus::None : BlockStatus::Broken;
}

std::string stageReplace(std::string_view text, std::string_view pattern, std::string_view tmpl) {
  return guarded(pattern, [&] { return fnReplaceSJis(text, pattern, tmpl); });
}

// Backslashes are doubled first; in the other order the one put before "$" would be doubled too.
// So a\$ becomes a\\$ and then a\\\$.
std::string literalTemplate(std::string_view value) {
  // A trail byte 0x5C (as in 表) is no backslash and must stay single: the literal
  // replace-all never starts on one.
  return replaceAll(replaceAll(value, "\\", "\\\\"), "$", "\\$");
}

}  // namespace tesvindo
