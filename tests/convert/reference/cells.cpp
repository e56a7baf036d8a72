#include "convert/reference/cells.h"

#include <vector>

#include "base/replace.h"
#include "convert/reference/sjis.h"
#include "text/replace_sjis.h"

namespace tesvindo::reference {
namespace {

// The cells of a table line's content: the texts between its tabs. A tab behind a lead
// byte is part of that character, for the literal replace-all as for the pattern "\t"
// on the EUC-JP copy.
std::vector<std::string_view> cellTexts(std::string_view content) {
  std::string unused;
  std::vector<std::size_t> tabs;
  replaceAllWithin(content, "\t", "", content.size(), unused, &tabs);
  std::vector<std::string_view> cells;
  std::size_t from = 0;
  for (const std::size_t tab : tabs) {
    cells.push_back(content.substr(from, tab - from));
    from = tab + 1;
  }
  cells.push_back(content.substr(from));
  return cells;
}

}  // namespace

std::string convCells(std::string_view content, std::string (*inlinePass)(std::string_view)) {
  static const std::string kHeader = sjis(u8"<td>■(.*?)</td>");
  std::string row;
  for (const std::string_view text : cellTexts(content)) {
    // A header cell can only begin the cell, so the result still begins with the cell's
    // start tag and ends with its end tag.
    const std::string cell =
        fnReplaceSJis("<td>" + std::string(text) + "</td>", kHeader, "<th>$1</th>");
    row += cell.substr(0, 4) + inlinePass(cell.substr(4, cell.size() - 9)) +
           cell.substr(cell.size() - 5);
  }
  return row;
}

std::string escapeCode(std::string_view content) {
  std::string text = replaceAll(content, "&", "&amp;");
  text = replaceAll(text, ">", "&gt;");
  text = fnReplaceSJis(text, "<", "&lt;");
  return replaceAll(text, "\"", "&quot;");
}

}  // namespace tesvindo::reference
