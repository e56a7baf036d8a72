#include "pipeline/expansion.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/replace.h"
#include "pipeline/import_trail.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/search.h"
#include "pipeline/stage_text.h"

namespace tesvindo {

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

std::string runawayFailure(std::string_view found) {
  return fillIn(kMsgRunaway, shownFound(found));
}

ExpansionBudget ExpansionBudget::forStage(std::size_t inputBytes) {
  std::size_t bound = maxTextBytesFor(inputBytes);
  if (RunInput::bytes() > 0) bound = std::min(bound, maxTextBytesFor(RunInput::bytes()));
  return ExpansionBudget(kNoExpansionLimit, bound, inputBytes);
}

bool ExpansionBudget::overspent(std::size_t nextBytes, std::size_t builtBytes) {
  spent_ += builtBytes;
  return spent_ > kWorkGrowth * std::max(nextBytes, inputBytes_) + kWorkAllowance;
}

std::size_t ExpansionBudget::room(std::size_t textBytes, std::size_t foundBytes) const {
  const std::size_t kept = textBytes - foundBytes;
  return kept < maxTextBytes_ ? maxTextBytes_ - kept : 0;
}

StageResult ExpansionBudget::replace(std::string& text, std::string_view found,
                                     std::string_view replacement,
                                     std::vector<std::size_t>* replacedAt) {
  std::string next;
  // An occurrence the pattern found but the replace-all must skip (it starts on a
  // trail byte) leaves the text as it was: searching again would find it forever.
  if (++count_ > maxExpansions_ ||
      !replaceAllWithin(text, found, replacement, maxTextBytes_, next, replacedAt) ||
      next == text || overspent(next.size(), next.size())) {
    return runawayFailure(found);
  }
  text = std::move(next);
  return {};
}

StageResult ExpansionBudget::count(std::size_t nextBytes, std::string_view found,
                                   std::size_t builtBytes) {
  if (++count_ > maxExpansions_ || nextBytes > maxTextBytes_ || overspent(nextBytes, builtBytes)) {
    return runawayFailure(found);
  }
  return {};
}

std::uint64_t CycleFinder::nameKey(const std::string& name) {
  return std::hash<std::string>()(name);
}

bool CycleFinder::isAcyclic(const std::string& name) const {
  return acyclic_.count(nameKey(name)) != 0;
}

std::string CycleFinder::findCycle(const std::string& start,
                                   const std::function<std::vector<std::string>()>& startChildren) {
  if (isAcyclic(start)) return {};
  std::vector<std::string> chain;
  return visit(start, startChildren(), chain);
}

std::string CycleFinder::visit(const std::string& name, const std::vector<std::string>& children,
                               std::vector<std::string>& chain) {
  if (isAcyclic(name)) return {};
  for (const auto& open : chain) {
    if (open == name) return name;
  }
  chain.push_back(name);
  for (const auto& child : children) {
    if (isAcyclic(child)) continue;  // spares the look-up of its children
    std::string closing = visit(child, children_(child), chain);
    if (!closing.empty()) return closing;
  }
  chain.pop_back();
  acyclic_.add(nameKey(name), 1);
  return {};
}

namespace {

// One pass: replaces directives of one form while the pattern finds one. Adds the
// number replaced to `replaced`. Each search resumes where the last replacement could
// first have completed a directive (StageText::reopenDirective); the patterns have
// neither anchors nor look-behind, so the first match in the rest is the first in
// the whole text.
StageResult runPass(StageText& working, std::string_view pattern, std::string_view keyword,
                    bool lineForm, const DirectiveResolver& resolve, ExpansionBudget& budget,
                    ImportTrail* trail, long& replaced) {
  const int nameGroup = lineForm ? 3 : 2;
  RegMatch match;
  while (stageSearch(pattern, working.rest(), match)) {
    const std::string_view rest = working.rest();
    const std::string name(match.group(rest, nameGroup));
    const std::string directive(match.group(rest, 1));
    const auto at = static_cast<std::size_t>(match.start[1]);
    std::string indentation;
    if (lineForm) {
      indentation = std::string(match.group(rest, 2));
      indentation.pop_back();  // the "{" that ends the group
    }
    std::string content;
    if (auto failure = resolve(name, working, content)) return failure;
    content = stageReplace(content, ptnFinalLineBreak, "");
    if (lineForm) {
      content = stageReplace(content, ptnLineStarts, "\n" + literalTemplate(indentation));
    }
    if (trail != nullptr) trail->inserting(name, content, lineForm);
    working.advance(at);
    if (auto failure = working.replaceFront(directive, content, budget, trail)) return failure;
    working.reopenDirective(keyword, lineForm);
    ++replaced;
  }
  return {};
}

}  // namespace

StageResult expandDirectives(std::string& text, std::string_view keyword,
                             std::string_view linePattern, std::string_view inlinePattern,
                             const DirectiveResolver& resolve, TextWatcher* watcher,
                             ImportTrail* trail) {
  auto budget = ExpansionBudget::forStage(text.size());
  StageText working(std::move(text));
  working.watch(watcher);
  StageResult result;
  try {
    for (;;) {
      long replaced = 0;
      // Each pass searches from the start: the other form's pass may have left
      // directives of this form anywhere.
      working.reopenAll();
      if ((result = runPass(working, linePattern, keyword, true, resolve, budget, trail, replaced)))
        break;
      working.reopenAll();
      if ((result =
               runPass(working, inlinePattern, keyword, false, resolve, budget, trail, replaced))) {
        break;
      }
      if (replaced == 0) break;
    }
  } catch (...) {
    text = working.take();
    throw;
  }
  text = working.take();
  return result;
}

}  // namespace tesvindo
