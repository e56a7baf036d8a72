// Stage 3: the structure check.

#include <string>
#include <vector>

#include "base/files.h"
#include "base/lines.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/import_trail.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/search.h"
#include "pipeline/stages.h"

namespace tesvindo {
namespace {

// A begin or end line: where it starts in the text, the line itself, and where in it
// its directive's "{:" stands.
struct DirectiveLine {
  std::size_t offset;
  std::string_view text;
  std::size_t column;
};

struct OpenBlock {
  std::string kind;
  DirectiveLine at;
};

// The "{:" of the directive matched at `match` of `probe`.
std::size_t openingAt(std::string_view probe, std::ptrdiff_t match) {
  return probe.find(kOpening, static_cast<std::size_t>(match));
}

// The message naming the line of the log, and where its directive was written when the
// trail knows.
std::string nameLine(std::string_view message, std::string_view text, const DirectiveLine& at,
                     const Run& run) {
  const std::size_t line = LineCounter(text).lineOf(at.offset);
  std::string named = fillIn(message, std::to_string(line + 1), at.text);
  if (run.trail() == nullptr) return named;
  if (const auto place = run.trail()->placeOf(at.offset + at.column)) {
    named += fillIn(kMsgSourceLine, std::to_string(place->line), place->file);
    run.placeFailure(*place);
  }
  return named;
}

}  // namespace

StageResult checkStructure(std::string_view text, const Run& run) {
  return checkStructure(text, run, linesHolding(text, kOpening));
}

StageResult checkStructure(std::string_view text, const Run& run,
                           const std::vector<std::string_view>& directiveLines) {
  std::vector<OpenBlock> open;
  std::string probe;
  // Begin and end lines hold a directive's "{:"; most lines hold none.
  for (const std::string_view line : directiveLines) {
    probe.assign(line);
    probe += "\r\n";
    const std::size_t offset = static_cast<std::size_t>(line.data() - text.data());
    const std::ptrdiff_t begin = stagePosNoCase(ptnAnyBegin, probe);
    const std::ptrdiff_t end = stagePosNoCase(ptnAnyEnd, probe);
    if (begin >= 0 && (end < 0 || end > begin)) {
      open.push_back({stageGroup(ptnAnyBegin, probe, 1), {offset, line, openingAt(probe, begin)}});
    } else if (end >= 0 && (begin < 0 || begin > end)) {
      const DirectiveLine at{offset, line, openingAt(probe, end)};
      if (open.empty()) return nameLine(kMsgEndWithoutBegin, text, at, run);
      const std::string kind = stageGroup(ptnAnyEnd, probe, 1);
      if (!kind.empty() && kind != open.back().kind) {
        return nameLine(kMsgBeginWithoutEnd, text, open.back().at, run);
      }
      open.pop_back();
    }
  }
  if (!open.empty()) return nameLine(kMsgBeginWithoutEnd, text, open.back().at, run);
  return {};
}

}  // namespace tesvindo
