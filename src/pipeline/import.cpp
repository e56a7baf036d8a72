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
#include "pipeline/run_coding.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"

namespace tesvindo {
namespace {

// Resolves an import path against the definition file's directory; false when no
// file is there.
bool resolveImport(const std::string& directory, const std::string& path, const RunCoding* coding,
                   std::string& resolved) {
  resolved = fnJoinPath(directory, coding ? coding->fileName(path) : path);
  return fnFileExists(resolved);
}

// Loads an imported file, through the run's coding when there is one.
bool loadImport(RunCoding* coding, const std::string& file, std::string& content,
                StageResult& failure) {
  return coding ? coding->load(file, content, failure) : fnLoadText(file, content);
}

// `path` as a message names it.
std::string shown(RunCoding* coding, const std::string& path) {
  return coding ? coding->shownPath(path) : path;
}

// The existing files that the import directives in `content` name, resolved. A
// missing file is reported when its directive is expanded.
std::vector<std::string> importedFiles(const std::string& directory, std::string_view content,
                                       const RunCoding* coding) {
  std::vector<std::string> files;
  for (const auto& path : stageAllGroups(ptnImportInline, content, 1)) {
    std::string resolved;
    if (resolveImport(directory, path, coding, resolved)) files.push_back(resolved);
  }
  return files;
}

}  // namespace

StageResult expandImports(std::string& text, std::string_view definitionPath, ImportTrail* trail,
                          RunCoding* coding) {
  const std::string directory = fnExtractDir(definitionPath);
  // Import paths are always relative to the definition file's directory, so the graph
  // of files does not depend on where a directive stands, and a cycle in it is an
  // expansion that never ends.
  CycleFinder cycles([&](const std::string& file) {
    std::string content;
    StageResult unused;  // a file that fails its load fails when its directive is expanded
    if (!loadImport(coding, file, content, unused) || unused) return std::vector<std::string>();
    return importedFiles(directory, content, coding);
  });
  KeyCounts read;  // hashes of the files whose bytes the run's input counts
  return expandDirectives(
      text, "import", ptnImportLine, ptnImportInline,
      [&](const std::string& path, const StageText&, std::string& content) -> StageResult {
        std::string resolved;
        StageResult failure;
        if (!resolveImport(directory, path, coding, resolved) ||
            !loadImport(coding, resolved, content, failure)) {
          return fillIn(kMsgImportFailed, shown(coding, resolved));
        }
        if (failure) return failure;
        const std::uint64_t key = std::hash<std::string>()(resolved);
        if (read.count(key) == 0) {
          read.add(key, 1);
          RunInput::add(content.size());
        }
        std::string closing =
            cycles.findCycle(resolved, [&] { return importedFiles(directory, content, coding); });
        if (!closing.empty()) return fillIn(kMsgImportCycle, shown(coding, closing));
        return {};
      },
      nullptr, trail);
}

}  // namespace tesvindo
