#pragma once
// The line rules every load, save and split goes through.

#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

using LineList = std::vector<std::string>;

// Hands every line of `text` to `take`, as a view into `text`, by the rules of
// splitLines.
template <typename Take>
void forEachLine(std::string_view text, Take take) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') ++end;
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

// Splits `text` into lines at `separator` (CR LF: by the line rules alone; otherwise
// each separator becomes a line break first, so line breaks also split).
LineList fnSplitText(std::string_view text, std::string_view separator);

}  // namespace tesvindo
