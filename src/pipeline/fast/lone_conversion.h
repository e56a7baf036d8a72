#pragma once
// Stage 8 when the working text holds one conversion block: the conversion is written
// straight into the new working text in one pass, with the result of the block walk.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pipeline/failure.h"

namespace tesvindo {

class Run;

// The stage's check of a block's conversion id.
using ConvertIdCheck = std::function<StageResult(std::string_view id)>;

// The stage, when the working text holds one conversion block and its conversion
// brings no begin line of its own: the conversion is written once, straight into the
// new working text, where the block walk would copy the block out, convert it into a
// text of its own and copy that into place. The searches, failures and result are
// those of the walk, which finds this block, replaces its one occurrence and finds no
// further block. Nothing, with `text` as it was, when the text is not of that kind.
std::optional<StageResult> convertOnlyBlock(std::string& text, const Run& run,
                                            const ConvertIdCheck& checkId);

}  // namespace tesvindo
