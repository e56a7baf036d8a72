#include "pipeline/reference/expansion.h"

#include "base/bytes.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"
#include "pipeline/search.h"

namespace tesvindo::reference {

namespace {

constexpr std::size_t kShownBytes = 100;

// What a message shows of a found text: its first line that holds anything, cut to
// kShownBytes at a character boundary.
std::string shownFound(std::string_view found) {
  const std::size_t start = found.find_first_not_of("\r\n");
  if (start == std::string_view::npos) return {};
  std::string_view line = found.substr(start);
  line = line.substr(0, line.find_first_of("\r\n"));
  if (line.size() <= kShownBytes) return std::string(line);
  std::size_t end = 0;
  while (end + charLength(line, end) <= kShownBytes) end += charLength(line, end);
  return std::string(line.substr(0, end)) + "...";
}

}  // namespace

StageResult ExpansionBudget::replace(std::string& text, std::string_view found,
                                     std::string_view replacement) {
  std::string next;
  // An occurrence the pattern found but the replace-all must skip (it starts on a
  // trail byte) leaves the text as it was: searching again would find it forever.
  if (++count_ > maxExpansions_ ||
      !replaceAllWithin(text, found, replacement, maxTextBytes_, next) || next == text) {
    return fillIn(kMsgRunaway, shownFound(found));
  }
  text = std::move(next);
  return {};
}

std::string CycleFinder::findCycle(const std::string& start,
                                   const std::function<std::vector<std::string>()>& startChildren) {
  if (acyclic_.count(start)) return {};
  std::vector<std::string> chain;
  return visit(start, startChildren(), chain);
}

std::string CycleFinder::visit(const std::string& name, const std::vector<std::string>& children,
                               std::vector<std::string>& chain) {
  if (acyclic_.count(name)) return {};
  for (const auto& open : chain) {
    if (open == name) return name;
  }
  chain.push_back(name);
  for (const auto& child : children) {
    if (acyclic_.count(child)) continue;  // spares the look-up of its children
    std::string closing = visit(child, children_(child), chain);
    if (!closing.empty()) return closing;
  }
  chain.pop_back();
  acyclic_.insert(name);
  return {};
}

namespace {

// One pass: replaces directives of one form while the pattern finds one. Adds the
// number replaced to `replaced`.
StageResult runPass(std::string& text, std::string_view pattern, int nameGroup, bool lineForm,
                    const DirectiveResolver& resolve, ExpansionBudget& budget, long& replaced) {
  RegMatch match;
  while (stageSearch(pattern, text, match)) {
    const std::string name(match.group(text, nameGroup));
    const std::string directive(match.group(text, 1));
    std::string indentation;
    if (lineForm) {
      indentation = std::string(match.group(text, 2));
      indentation.pop_back();  // the "{" that ends the group
    }
    std::string content;
    if (auto failure = resolve(name, content)) return failure;
    content = stageReplace(content, ptnFinalLineBreak, "");
    if (lineForm) {
      content = stageReplace(content, ptnLineStarts, "\n" + literalTemplate(indentation));
    }
    if (auto failure = budget.replace(text, directive, content)) return failure;
    ++replaced;
  }
  return {};
}

}  // namespace

StageResult expandDirectives(std::string& text, std::string_view linePattern,
                             std::string_view inlinePattern, const DirectiveResolver& resolve) {
  ExpansionBudget budget;
  for (;;) {
    long replaced = 0;
    if (auto failure = runPass(text, linePattern, 3, true, resolve, budget, replaced)) {
      return failure;
    }
    if (auto failure = runPass(text, inlinePattern, 2, false, resolve, budget, replaced)) {
      return failure;
    }
    if (replaced == 0) return {};
  }
}

}  // namespace tesvindo::reference
