#pragma once
// The line rules every load, save and split goes through.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

using LineList = std::vector<std::string>;

// Offset of the first CR, LF or zero byte at or after `pos`; text.size() when none.
std::size_t lineEndAt(std::string_view text, std::size_t pos);

// Hands every line of `text` to `take`, as a view into `text`, by the rules of
// splitLines.
template <typename Take>
void forEachLine(std::string_view text, Take take) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = lineEndAt(text, pos);
    take(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    // A zero byte ends the text; what follows it is dropped.
    if (pos < text.size() && text[pos] == '\0') break;
  }
}

// Splits at CR LF, a lone CR or a lone LF; a zero byte ends the text; a final line
// break adds no empty line; an empty text gives no lines.
LineList splitLines(std::string_view text);

// The lines of splitLines(text), each followed by CR LF (the last one included):
// the text as every load and save writes it.
std::string normalizeLines(std::string_view text);

// True when normalizeLines(text) == text.
bool linesNormal(std::string_view text);

// Splits `text` into lines at `separator` (CR LF: by the line rules alone; otherwise
// each separator becomes a line break first, so line breaks also split).
LineList fnSplitText(std::string_view text, std::string_view separator);

}  // namespace tesvindo
