#pragma once
// Content conversions of single lines: table cells and code escaping. Both look at
// characters as the line rules split them (a lead byte and the byte after it are one
// character), so a tab, "<" or "&" behind a lead byte is part of that character and
// stays. Neither widens half-width katakana: the inline pass does that for the line.

#include <string>
#include <string_view>

namespace tesvindo {

// Appends the table line content as cells: every tab separates two cells, and a cell
// whose text begins with "■" becomes a header cell without the "■"; a header cell's
// text runs to the first "</td>" behind it, also one written in the content. An empty
// content gives one empty data cell. `scratch` is working space.
void appendCells(std::string& out, std::string_view content, std::string& scratch);

// Appends the code line content made safe to show: "&", ">", "<" and the double quote
// become entities.
void appendEscapedCode(std::string& out, std::string_view content);

}  // namespace tesvindo
