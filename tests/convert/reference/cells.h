#pragma once
// Content conversions of single lines: table cells and code escaping.

#include <string>
#include <string_view>

namespace tesvindo::reference {

// Table line content to cells: every tab separates two cells, and a cell whose text
// begins with "■" becomes a header cell without the "■". An empty content gives one
// empty data cell. The text of each cell, between its start and end tag, goes through
// `inlinePass`.
std::string convCells(std::string_view content, std::string (*inlinePass)(std::string_view));

// Code line content made safe to show: "&", ">", "<" and the double quote become
// entities, "&" first so that the entities made later stay as they are.
std::string escapeCode(std::string_view content);

}  // namespace tesvindo::reference
