// Stages 6 and 7: include expansion and the removal of component definitions.

#include <set>
#include <vector>

#include "pipeline/expansion.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"
#include "text/regexp.h"

namespace tesvindo {
namespace {

// Body of the first component that `name` finds in `text`; false when none is found
// or its nesting is broken.
bool componentBody(std::string_view text, const std::string& name, std::string& body) {
  std::string argument, whole;
  const std::string pattern = fnFill(ptnBeginDefineComponent, fnQuoteSjisName(name));
  return fnStageBlock(pattern, text, argument, whole, body) == 1;
}

// The components reachable through include directives in their bodies. The
// definitions stay in the working text while includes are expanded, so an include
// that leads back to its own component would be expanded forever. Expanding
// includes never creates a new path between components, so a name found free of
// cycles stays so for the rest of the stage.
class IncludeGraph {
 public:
  explicit IncludeGraph(const std::string& text) : text_(text) {}

  // The name at which a cycle closes among the components reachable from `name`,
  // or empty when there is none.
  std::string findCycle(const std::string& name) {
    std::vector<std::string> chain;
    return visit(name, chain);
  }

 private:
  std::string visit(const std::string& name, std::vector<std::string>& chain) {
    if (acyclic_.count(name)) return {};
    for (const auto& open : chain) {
      if (open == name) return name;
    }
    chain.push_back(name);
    std::string body;
    if (componentBody(text_, name, body)) {
      for (const auto& child : fnStageAllGroups(ptnIncludeInline, body, 1)) {
        std::string closing = visit(child, chain);
        if (!closing.empty()) return closing;
      }
    }
    chain.pop_back();
    acyclic_.insert(name);
    return {};
  }

  const std::string& text_;
  std::set<std::string> acyclic_;
};

}  // namespace

StageResult fnExpandIncludes(std::string& text) {
  IncludeGraph graph(text);
  return fnExpandDirectives(
      text, ptnIncludeLine, ptnIncludeInline,
      [&](const std::string& name, std::string& content) -> StageResult {
        if (!componentBody(text, name, content)) return fnFill(kMsgComponentNotFound, name);
        std::string closing = graph.findCycle(name);
        if (!closing.empty()) return fnFill(kMsgIncludeCycle, closing);
        return {};
      });
}

StageResult fnRemoveComponents(std::string& text) {
  return fnRemoveBlocks(text, fnFill(ptnBeginDefineComponent, ptnAnyName),
                        kMsgComponentNesting);
}

}  // namespace tesvindo
