// Stage 3: the structure check.

#include <string>
#include <vector>

#include "base/files.h"
#include "base/replace.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"

namespace tesvindo {
namespace {

struct OpenBlock {
  std::string kind;
  std::size_t line;
};

std::string nameLine(std::string_view message, const LineList& lines, std::size_t index) {
  return fillIn(message, std::to_string(index + 1), lines[index]);
}

}  // namespace

StageResult checkStructure(std::string_view text) {
  const LineList lines = fnSplitText(text, "\r\n");
  std::vector<OpenBlock> open;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string probe = lines[i] + "\r\n";
    const std::ptrdiff_t begin = stagePosNoCase(ptnAnyBegin, probe);
    const std::ptrdiff_t end = stagePosNoCase(ptnAnyEnd, probe);
    if (begin >= 0 && (end < 0 || end > begin)) {
      open.push_back({stageGroup(ptnAnyBegin, probe, 1), i});
    } else if (end >= 0 && (begin < 0 || begin > end)) {
      if (open.empty()) return nameLine(kMsgEndWithoutBegin, lines, i);
      const std::string kind = stageGroup(ptnAnyEnd, probe, 1);
      if (!kind.empty() && kind != open.back().kind) {
        return nameLine(kMsgBeginWithoutEnd, lines, open.back().line);
      }
      open.pop_back();
    }
  }
  if (!open.empty()) return nameLine(kMsgBeginWithoutEnd, lines, open.back().line);
  return {};
}

}  // namespace tesvindo
