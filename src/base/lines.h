#pragma once
// The line rules every load, save and split goes through.

#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

using LineList = std::vector<std::string>;

// Splits at CR LF, a lone CR or a lone LF; a zero byte ends the text; a final line
// break adds no empty line; an empty text gives no lines.
LineList splitLines(std::string_view text);

// The lines of splitLines(text), each followed by CR LF (the last one included):
// the text as every load and save writes it.
std::string normalizeLines(std::string_view text);

// Splits `text` into lines at `separator` (CR LF: by the line rules alone; otherwise
// each separator becomes a line break first, so line breaks also split).
LineList fnSplitText(std::string_view text, std::string_view separator);

}  // namespace tesvindo
