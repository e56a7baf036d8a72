#pragma once
// Cutting a block of markup into lines by the line rules, noting on the way which
// inline forms a line may hold, so that the inline pass looks at no line twice.

#include <cstddef>
#include <string_view>

#include "base/lines.h"

namespace tesvindo {

// What starts a character somewhere in a line (a lead byte and the byte after it in
// the line are one character, as the line rules read them).
struct LineMarks {
  bool kana = false;     // a half-width katakana
  bool ruby = false;     // "〔"
  bool image = false;    // "【画像"
  bool link = false;     // "【リンク"
  bool diamond = false;  // "◆"
};

// Reads the line that starts at `pos` of `text`: returns where it ends (at a CR, LF
// or zero byte, or the end of the text) and sets `marks` for its characters.
std::size_t scanLine(std::string_view text, std::size_t pos, LineMarks& marks);

// The marks of a text that holds no line break.
inline LineMarks marksOf(std::string_view line) {
  LineMarks marks;
  scanLine(line, 0, marks);
  return marks;
}

// Hands every line of `text` with its marks to take(line, marks), cut as forEachLine
// cuts (base/lines.h): at CR LF, a lone CR or LF; a zero byte ends the text.
template <typename Take>
void forEachMarkedLine(std::string_view text, Take take) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    LineMarks marks;
    const std::size_t end = scanLine(text, pos, marks);
    take(text.substr(pos, end - pos), marks);
    pos = afterLineBreak(text, end);
    if (pos < text.size() && text[pos] == '\0') break;
  }
}

}  // namespace tesvindo
