// Stage 2: import expansion.

#include <map>
#include <set>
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

// The files reachable through import directives. Import paths are always relative
// to the definition file's directory, so the graph of files does not depend on
// where a directive stands, and a cycle in it is an expansion that never ends.
class ImportGraph {
 public:
  explicit ImportGraph(std::string directory) : directory_(std::move(directory)) {}

  // Resolves `path` against the definition file's directory; false when no file is there.
  bool resolve(const std::string& path, std::string& resolved) const {
    resolved = fnJoinPath(directory_, path);
    return fnFileExists(resolved);
  }

  // The path at which a cycle closes among the files reachable from `resolved`,
  // or empty when there is none.
  std::string findCycle(const std::string& resolved) {
    std::vector<std::string> chain;
    return visit(resolved, chain);
  }

 private:
  std::string visit(const std::string& file, std::vector<std::string>& chain) {
    if (acyclic_.count(file)) return {};
    for (const auto& open : chain) {
      if (open == file) return file;
    }
    chain.push_back(file);
    std::string text;
    if (fnLoadText(file, text)) {
      for (const auto& path : fnStageAllGroups(ptnImportInline, text, 1)) {
        std::string child;
        if (!resolve(path, child)) continue;  // reported when its directive is expanded
        std::string closing = visit(child, chain);
        if (!closing.empty()) return closing;
      }
    }
    chain.pop_back();
    acyclic_.insert(file);
    return {};
  }

  std::string directory_;
  std::set<std::string> acyclic_;
};

}  // namespace

StageResult fnExpandImports(std::string& text, std::string_view definitionPath) {
  ImportGraph graph(fnExtractDir(definitionPath));
  return fnExpandDirectives(
      text, ptnImportLine, ptnImportInline,
      [&graph](const std::string& path, std::string& content) -> StageResult {
        std::string resolved;
        if (!graph.resolve(path, resolved) || !fnLoadText(resolved, content)) {
          return fnFill(kMsgImportFailed, resolved);
        }
        std::string closing = graph.findCycle(resolved);
        if (!closing.empty()) return fnFill(kMsgImportCycle, closing);
        return {};
      });
}

}  // namespace tesvindo
