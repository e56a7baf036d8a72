#pragma once
// Content conversions of single lines: table cells and code escaping. Both look at
// characters as the line rules split them (a lead byte and the byte after it are one
// character), so a tab, "<" or "&" behind a lead byte is part of that character and
// stays. Neither widens half-width katakana: the inline pass does that.

#include <cstddef>
#include <string>
#include <string_view>

namespace tesvindo {

// One cell of a table line: its start tag, its text and its end tag.
struct TableCell {
  std::string_view start, text, end;
};

// The cell of a table line's content that begins at `pos`; moves `pos` behind the tab
// that ends it, or to npos behind the last cell. Every tab separates two cells, and an
// empty content is one empty cell. A cell whose text begins with "■" becomes a header
// cell without the "■", whose text runs to the first "</td>" in it, also one written
// in the content: the rest of the cell follows its "</th>". The views may point into
// `content` or into `scratch`, until the next call.
TableCell nextCell(std::string_view content, std::size_t& pos, std::string& scratch);

// Appends the code line content made safe to show: "&", ">", "<" and the double quote
// become entities.
void appendEscapedCode(std::string& out, std::string_view content);

}  // namespace tesvindo
