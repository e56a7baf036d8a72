// Stage 2: import expansion.

#include <vector>

#include "base/files.h"
#include "base/paths.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"
#include "pipeline/reference/expansion.h"
#include "pipeline/reference/stages.h"
#include "pipeline/search.h"

namespace tesvindo::reference {
namespace {

// Resolves an import path against the definition file's directory; false when no
// file is there.
bool resolveImport(const std::string& directory, const std::string& path, std::string& resolved) {
  resolved = fnJoinPath(directory, path);
  return fnFileExists(resolved);
}

// The existing files that the import directives in `content` name, resolved. A
// missing file is reported when its directive is expanded.
std::vector<std::string> importedFiles(const std::string& directory, std::string_view content) {
  std::vector<std::string> files;
  for (const auto& path : stageAllGroups(ptnImportInline, content, 1)) {
    std::string resolved;
    if (resolveImport(directory, path, resolved)) files.push_back(resolved);
  }
  return files;
}

}  // namespace

StageResult expandImports(std::string& text, std::string_view definitionPath) {
  const std::string directory = fnExtractDir(definitionPath);
  // Import paths are always relative to the definition file's directory, so the graph
  // of files does not depend on where a directive stands, and a cycle in it is an
  // expansion that never ends.
  CycleFinder cycles([&directory](const std::string& file) {
    std::string content;
    if (!fnLoadText(file, content)) return std::vector<std::string>();
    return importedFiles(directory, content);
  });
  return expandDirectives(
      text, ptnImportLine, ptnImportInline,
      [&](const std::string& path, std::string& content) -> StageResult {
        std::string resolved;
        if (!resolveImport(directory, path, resolved) || !fnLoadText(resolved, content)) {
          return fillIn(kMsgImportFailed, resolved);
        }
        std::string closing =
            cycles.findCycle(resolved, [&] { return importedFiles(directory, content); });
        if (!closing.empty()) return fillIn(kMsgImportCycle, closing);
        return {};
      });
}

}  // namespace tesvindo::reference
