// Stages 6 and 7: include expansion and the removal of component definitions.

#include <vector>

#include "base/replace.h"
#include "pipeline/block_loop.h"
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
  return fnStageBlock(pattern, text, argument, whole, body) == BlockStatus::Found;
}

}  // namespace

StageResult fnExpandIncludes(std::string& text) {
  // The definitions stay in the working text while includes are expanded, so an
  // include that leads back to its own component would be expanded forever.
  // Expanding includes never creates a new path between components, so a name found
  // free of cycles stays so for the rest of the stage.
  CycleFinder cycles([&text](const std::string& name) {
    std::string body;
    if (!componentBody(text, name, body)) return std::vector<std::string>();
    return fnStageAllGroups(ptnIncludeInline, body, 1);
  });
  return fnExpandDirectives(text, ptnIncludeLine, ptnIncludeInline,
                            [&](const std::string& name, std::string& content) -> StageResult {
                              if (!componentBody(text, name, content))
                                return fnFill(kMsgComponentNotFound, name);
                              std::string closing = cycles.findCycle(name, [&] {
                                return fnStageAllGroups(ptnIncludeInline, content, 1);
                              });
                              if (!closing.empty()) return fnFill(kMsgIncludeCycle, closing);
                              return {};
                            });
}

StageResult fnRemoveComponents(std::string& text) {
  return fnRemoveBlocks(text, fnFill(ptnBeginDefineComponent, ptnAnyName), kMsgComponentNesting);
}

}  // namespace tesvindo
