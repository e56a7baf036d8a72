#include "pipeline/expansion.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/fast/stage_text.h"
#include "pipeline/import_trail.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/search.h"

namespace tesvindo {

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
StageResult runPass(StageText& working, const Run& run, std::string_view pattern,
                    std::string_view keyword, bool lineForm, const DirectiveResolver& resolve,
                    ExpansionBudget& budget, ImportTrail* trail, long& replaced) {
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
    if (auto failure = resolve(name, working, content)) {
      // The trail knows where the directive that fails was written.
      if (trail != nullptr) {
        if (const auto place =
                trail->placeOf(working.front().size() + at + directive.find(kOpening))) {
          run.placeFailure(*place);
        }
      }
      return failure;
    }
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

StageResult expandDirectives(std::string& text, const Run& run, std::string_view keyword,
                             std::string_view linePattern, std::string_view inlinePattern,
                             const DirectiveResolver& resolve, TextWatcher* watcher,
                             ImportTrail* trail) {
  auto budget = run.budgetFor(text.size());
  StageText working(std::move(text));
  working.watch(watcher);
  StageResult result;
  try {
    for (;;) {
      long replaced = 0;
      // Each pass searches from the start: the other form's pass may have left
      // directives of this form anywhere.
      working.reopenAll();
      if ((result =
               runPass(working, run, linePattern, keyword, true, resolve, budget, trail, replaced)))
        break;
      working.reopenAll();
      if ((result = runPass(working, run, inlinePattern, keyword, false, resolve, budget, trail,
                            replaced))) {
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
