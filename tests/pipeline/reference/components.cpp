// Stages 6 and 7: include expansion and the removal of component definitions.

#include <vector>

#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"
#include "pipeline/reference/block_loop.h"
#include "pipeline/reference/expansion.h"
#include "pipeline/reference/stages.h"
#include "pipeline/search.h"
#include "text/regexp.h"

namespace tesvindo::reference {
namespace {

// Body of the first component that `name` finds in `text`; false when none is found
// or its nesting is broken.
bool componentBody(std::string_view text, const std::string& name, std::string& body) {
  std::string argument, whole;
  const std::string pattern = fillInPattern(ptnBeginDefineComponent, quoteSjisName(name));
  return stageBlock(pattern, text, argument, whole, body) == BlockStatus::Found;
}

}  // namespace

StageResult expandIncludes(std::string& text) {
  // The definitions stay in the working text while includes are expanded, so an
  // include that leads back to its own component would be expanded forever.
  // Expanding includes never creates a new path between components, so a name found
  // free of cycles stays so for the rest of the stage.
  CycleFinder cycles([&text](const std::string& name) {
    std::string body;
    if (!componentBody(text, name, body)) return std::vector<std::string>();
    return stageAllGroups(ptnIncludeInline, body, 1);
  });
  return expandDirectives(text, ptnIncludeLine, ptnIncludeInline,
                          [&](const std::string& name, std::string& content) -> StageResult {
                            if (!componentBody(text, name, content))
                              return fillIn(kMsgComponentNotFound, name);
                            std::string closing = cycles.findCycle(
                                name, [&] { return stageAllGroups(ptnIncludeInline, content, 1); });
                            if (!closing.empty()) return fillIn(kMsgIncludeCycle, closing);
                            return {};
                          });
}

StageResult removeComponents(std::string& text) {
  return removeBlocks(text, fillInPattern(ptnBeginDefineComponent, ptnAnyName),
                      kMsgComponentNesting);
}

}  // namespace tesvindo::reference
