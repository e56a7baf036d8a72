// Stage 2: import expansion.

#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "pipeline/expansion.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"

namespace tesvindo {
namespace {

// Resolves an import path against the definition file's directory; false when no
// file is there.
bool resolveImport(const std::string& directory, const std::string& path, std::string& resolved) {
  resolved = fnJoinPath(directory, path);
  return fnFileExists(resolved);
}

}  // namespace

StageResult fnExpandImports(std::string& text, std::string_view definitionPath) {
  const std::string directory = fnExtractDir(definitionPath);
  // Import paths are always relative to the definition file's directory, so the graph
  // of files does not depend on where a directive stands, and a cycle in it is an
  // expansion that never ends.
  CycleFinder cycles([&directory](const std::string& file) {
    std::vector<std::string> imported;
    std::string content;
    if (!fnLoadText(file, content)) return imported;
    for (const auto& path : fnStageAllGroups(ptnImportInline, content, 1)) {
      std::string resolved;
      // A missing file is reported when its directive is expanded.
      if (resolveImport(directory, path, resolved)) imported.push_back(resolved);
    }
    return imported;
  });
  return fnExpandDirectives(
      text, ptnImportLine, ptnImportInline,
      [&](const std::string& path, std::string& content) -> StageResult {
        std::string resolved;
        if (!resolveImport(directory, path, resolved) || !fnLoadText(resolved, content)) {
          return fnFill(kMsgImportFailed, resolved);
        }
        std::string closing = cycles.findCycle(resolved);
        if (!closing.empty()) return fnFill(kMsgImportCycle, closing);
        return {};
      });
}

}  // namespace tesvindo
