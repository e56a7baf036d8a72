// Stages 6 and 7: include expansion and the removal of component definitions.

#include <vector>

#include "base/replace.h"
#include "pipeline/block_loop.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/expansion.h"
#include "pipeline/fast/definition_index.h"
#include "pipeline/fast/stage_text.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"
#include "pipeline/written_places.h"
#include "text/regexp.h"

namespace tesvindo {

StageResult expandIncludes(std::string& text, const Run& run) {
  DefinitionIndex components(ptnBeginDefineComponent, "begin-define-component(");
  // Body of the first component that `name` finds in `working`; false when none is
  // found or its nesting is broken.
  const auto componentBody = [&components](const StageText& working, const std::string& name,
                                           std::string& body) {
    std::string argument, whole;
    return components.find(working, name, argument, whole, body) == BlockStatus::Found;
  };
  // The definitions stay in the working text while includes are expanded, so an
  // include that leads back to its own component would be expanded forever.
  // Expanding includes never creates a new path between components, so a name found
  // free of cycles stays so for the rest of the stage.
  const StageText* current = nullptr;  // the working text at the directive being expanded
  CycleFinder cycles([&](const std::string& name) {
    std::string body;
    if (!componentBody(*current, name, body)) return std::vector<std::string>();
    return stageAllGroups(ptnIncludeInline, body, 1);
  });
  return expandDirectives(
      text, run, "include", ptnIncludeLine, ptnIncludeInline,
      [&](const std::string& name, const StageText& working, std::string& content) -> StageResult {
        current = &working;
        if (!componentBody(working, name, content)) {
          if (const auto place = run.written().placeOf("include", name)) {
            run.placeFailure(*place);
          }
          return fillIn(kMsgComponentNotFound, name);
        }
        std::string closing =
            cycles.findCycle(name, [&] { return stageAllGroups(ptnIncludeInline, content, 1); });
        if (!closing.empty()) return fillIn(kMsgIncludeCycle, closing);
        return {};
      },
      &components);
}

StageResult removeComponents(std::string& text, const Run& run) {
  return removeBlocks(text, run, fillInPattern(ptnBeginDefineComponent, ptnAnyName),
                      kMsgComponentNesting);
}

}  // namespace tesvindo
