#include "pipeline/fast/lone_conversion.h"

#include "base/bytes.h"
#include "convert/ja2xhtml.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/search.h"

namespace tesvindo {
namespace {

// True when a begin line of a conversion block starts in `text`. Nothing when the
// engine gives up on it: the search is only a look ahead, and the walk of the blocks
// meets that text in its own way.
std::optional<bool> holdsBeginLine(std::string_view text) {
  try {
    return stagePosNoCase(ptnBeginExecConvert, text) >= 0;
  } catch (const PatternFailure&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<StageResult> convertOnlyBlock(std::string& text, const Run& run,
                                            const ConvertIdCheck& checkId) {
  const std::ptrdiff_t found = stagePosNoCase(ptnBeginExecConvert, text);
  if (found < 0) return StageResult{};
  const auto at = static_cast<std::size_t>(found);
  BlockSpan block;
  const BlockStatus status =
      stageBlockSpan(ptnBeginExecConvert, std::string_view(text).substr(at), block);
  if (status == BlockStatus::None) return StageResult{};
  if (status == BlockStatus::Broken) return StageResult(kMsgConvertNesting);
  if (auto failure = checkId(block.argument)) return failure;

  // The literal replace-all meets the block only where it starts a character, and meets
  // no second occurrence: none lies before the first begin line, and one behind the
  // block would hold a begin line of its own there.
  const std::size_t end = at + block.whole.size();
  if (!isCharBoundary(text, at)) return std::nullopt;
  const std::optional<bool> more = holdsBeginLine(std::string_view(text).substr(end));
  if (!more || *more) return std::nullopt;

  std::string next;
  next.append(text, 0, at);
  appendConvText(next, block.body, text.size() - end);
  // A conversion that gives the block back unchanged is a runaway the walk reports.
  if (std::string_view(next).substr(at) == block.whole) return std::nullopt;
  next.append(text, end);
  auto budget = run.budgetFor(text.size());
  if (auto failure =
          budget.count(next.size(), block.whole, next.size() - at - (text.size() - end))) {
    return failure;
  }

  // The walk's last search, over the replaced text as the walk leaves it when that
  // search fails.
  const std::size_t resume = beginLineResume(std::string_view(text).substr(0, at));
  text.swap(next);
  if (stagePosNoCase(ptnBeginExecConvert, std::string_view(text).substr(resume)) >= 0) {
    text.swap(next);
    return std::nullopt;
  }
  return StageResult{};
}

}  // namespace tesvindo
