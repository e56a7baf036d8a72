// Stage 2: import expansion.

#include <functional>
#include <vector>

#include "base/files.h"
#include "base/key_counts.h"
#include "base/paths.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/expansion.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"

namespace tesvindo {
namespace {

// Resolves an import path against the definition file's directory, as the run names
// files; false when no file is there.
bool resolveImport(const Run& run, const std::string& path, std::string& resolved) {
  resolved = fnJoinPath(run.definitionDir(), run.coding().fileName(path));
  return fnFileExists(resolved);
}

// The existing files that the import directives in `content` name, resolved. A
// missing file is reported when its directive is expanded.
std::vector<std::string> importedFiles(const Run& run, std::string_view content) {
  std::vector<std::string> files;
  for (const auto& path : stageAllGroups(ptnImportInline, content, 1)) {
    std::string resolved;
    if (resolveImport(run, path, resolved)) files.push_back(resolved);
  }
  return files;
}

}  // namespace

StageResult expandImports(std::string& text, Run& run) {
  RunCoding& coding = run.coding();
  // Import paths are always relative to the definition file's directory, so the graph
  // of files does not depend on where a directive stands, and a cycle in it is an
  // expansion that never ends.
  CycleFinder cycles([&](const std::string& file) {
    std::string content;
    // A file that fails its load fails when its directive is expanded.
    if (coding.load(file, content, kMsgImportFailed)) return std::vector<std::string>();
    return importedFiles(run, content);
  });
  KeyCounts read;  // hashes of the files whose bytes the run's input counts
  return expandDirectives(
      text, run, "import", ptnImportLine, ptnImportInline,
      [&](const std::string& path, const StageText&, std::string& content) -> StageResult {
        std::string resolved;
        if (!resolveImport(run, path, resolved)) {
          return fillIn(kMsgImportFailed, coding.shownPath(resolved));
        }
        if (auto failure = coding.load(resolved, content, kMsgImportFailed)) return failure;
        const std::uint64_t key = std::hash<std::string>()(resolved);
        if (read.count(key) == 0) {
          read.add(key, 1);
          run.imported(content.size());
        }
        std::string closing =
            cycles.findCycle(resolved, [&] { return importedFiles(run, content); });
        if (!closing.empty()) return fillIn(kMsgImportCycle, coding.shownPath(closing));
        return {};
      },
      nullptr, run.trail());
}

}  // namespace tesvindo
