// Stage 3: the structure check.

#include <string>
#include <vector>

#include "base/files.h"
#include "base/lines.h"
#include "base/replace.h"
#include "pipeline/import_trail.h"
#include "pipeline/messages.h"
#include "pipeline/patterns.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"

namespace tesvindo {
namespace {

// A begin or end line: its index, and where in it its directive's "{:" stands.
struct DirectiveLine {
  std::size_t line;
  std::size_t column;
};

struct OpenBlock {
  std::string kind;
  DirectiveLine at;
};

// The "{:" of the directive matched at `match` of `probe`.
std::size_t openingAt(std::string_view probe, std::ptrdiff_t match) {
  return probe.find("{:", static_cast<std::size_t>(match));
}

// Offset in `text` of the line `index` of its line list.
std::size_t lineOffset(std::string_view text, std::size_t index) {
  std::size_t offset = text.size(), k = 0;
  forEachLine(text, [&](std::string_view line) {
    if (k++ == index) offset = static_cast<std::size_t>(line.data() - text.data());
  });
  return offset;
}

// The message naming the line of the log, and where its directive was written when the
// trail knows.
std::string nameLine(std::string_view message, std::string_view text, const LineList& lines,
                     const DirectiveLine& at, const ImportTrail* trail) {
  std::string named = fillIn(message, std::to_string(at.line + 1), lines[at.line]);
  if (trail == nullptr) return named;
  if (const auto place = trail->placeOf(lineOffset(text, at.line) + at.column)) {
    named += fillIn(kMsgSourceLine, std::to_string(place->line), place->file);
  }
  return named;
}

}  // namespace

StageResult checkStructure(std::string_view text, const ImportTrail* trail) {
  const LineList lines = fnSplitText(text, "\r\n");
  std::vector<OpenBlock> open;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string probe = lines[i] + "\r\n";
    const std::ptrdiff_t begin = stagePosNoCase(ptnAnyBegin, probe);
    const std::ptrdiff_t end = stagePosNoCase(ptnAnyEnd, probe);
    if (begin >= 0 && (end < 0 || end > begin)) {
      open.push_back({stageGroup(ptnAnyBegin, probe, 1), {i, openingAt(probe, begin)}});
    } else if (end >= 0 && (begin < 0 || begin > end)) {
      const DirectiveLine at{i, openingAt(probe, end)};
      if (open.empty()) return nameLine(kMsgEndWithoutBegin, text, lines, at, trail);
      const std::string kind = stageGroup(ptnAnyEnd, probe, 1);
      if (!kind.empty() && kind != open.back().kind) {
        return nameLine(kMsgBeginWithoutEnd, text, lines, open.back().at, trail);
      }
      open.pop_back();
    }
  }
  if (!open.empty()) return nameLine(kMsgBeginWithoutEnd, text, lines, open.back().at, trail);
  return {};
}

}  // namespace tesvindo
