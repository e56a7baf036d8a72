// Stage 2: import expansion.

#include <functional>
#include <vector>

#include "base/files.h"
#include "base/key_counts.h"
#include "base/paths.h"
#include "base/replace.h"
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

StageResult expandImports(std::string& text, std::string_view definitionPath, ImportTrail* trail) {
  const std::string directory = fnExtractDir(definitionPath);
  // Import paths are always relative to the definition file's directory, so the graph
  // of files does not depend on where a directive stands, and a cycle in it is an
  // expansion that never ends.
  CycleFinder cycles([&directory](const std::string& file) {
    std::string content;
    if (!fnLoadText(file, content)) return std::vector<std::string>();
    return importedFiles(directory, content);
  });
  KeyCounts read;  // hashes of the files whose bytes the run's input counts
  return expandDirectives(
      text, "import", ptnImportLine, ptnImportInline,
      [&](const std::string& path, const StageText&, std::string& content) -> StageResult {
        std::string resolved;
        if (!resolveImport(directory, path, resolved) || !fnLoadText(resolved, content)) {
          return fillIn(kMsgImportFailed, resolved);
        }
        const std::uint64_t key = std::hash<std::string>()(resolved);
        if (read.count(key) == 0) {
          read.add(key, 1);
          RunInput::add(content.size());
        }
        std::string closing =
            cycles.findCycle(resolved, [&] { return importedFiles(directory, content); });
        if (!closing.empty()) return fillIn(kMsgImportCycle, closing);
        return {};
      },
      nullptr, trail);
}

}  // namespace tesvindo
