#include "convert/reference/cells.h"

#include "base/replace.h"
#include "convert/reference/markup_chars.h"
#include "text/replace_sjis.h"

namespace tesvindo::reference {

std::string convCells(std::string_view content) {
  const std::string cells = "<td>" + fnReplaceSJis(content, "\\t", "</td><td>") + "</td>";
  const std::string header = "<td>" + std::string(markup::kBlackSquare) + "(.*?)</td>";
  return fnReplaceSJis(cells, header, "<th>$1</th>");
}

std::string escapeCode(std::string_view content) {
  std::string text = replaceAll(content, "&", "&amp;");
  text = replaceAll(text, ">", "&gt;");
  text = fnReplaceSJis(text, "<", "&lt;");
  return replaceAll(text, "\"", "&quot;");
}

}  // namespace tesvindo::reference
