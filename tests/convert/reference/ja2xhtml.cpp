#include "convert/reference/ja2xhtml.h"

#include "base/lines.h"
#include "convert/reference/cells.h"
#include "convert/reference/inline_markup.h"
#include "convert/reference/line_class.h"

namespace tesvindo::reference {
namespace {

// The content as the line writes it. The inline pass reads it, or each of its cells,
// between the tags written around it, so that no form crosses them.
std::string convertedContent(const LineClass& line) {
  if (line.item == "tr") return convCells(line.content, inlineMarkup);
  if (line.item == "code") return inlineMarkup(escapeCode(line.content));
  return inlineMarkup(line.content);
}

}  // namespace

std::string referenceConvText(std::string_view text) {
  const std::string markerPattern = makeMarkerPattern();
  std::string output;
  std::string openGroup;  // the group element whose start tag was written last, not closed
  std::size_t previousDepth = 0;
  const auto writeLine = [&output](const std::string& s) { output += s + "\r\n"; };
  for (const std::string& raw : fnSplitText(text, "\r\n")) {
    const LineClass line = classifyLine(raw, markerPattern);
    std::string content = convertedContent(line);
    // A paragraph line ends in a line break, also an empty one.
    if (line.group == "p") content += "<br />";
    const bool changed = line.group != openGroup || line.depth != previousDepth;
    if (changed && !openGroup.empty()) writeLine("</" + openGroup + ">");
    for (std::size_t n = previousDepth; n > line.depth; --n) writeLine("</div>");
    for (std::size_t n = previousDepth + 1; n <= line.depth; ++n) {
      writeLine("<div class=\"d" + std::to_string(n) + "\">");
    }
    if (changed) {
      if (!line.group.empty()) writeLine("<" + line.group + ">");
      openGroup = line.group;
    }
    if (!content.empty() && line.item.empty()) writeLine(content);
    if (!content.empty() && !line.item.empty()) {
      writeLine("<" + line.item + ">" + content + "</" + line.item + ">");
    }
    previousDepth = line.depth;
  }
  if (!openGroup.empty()) writeLine("</" + openGroup + ">");
  for (; previousDepth > 0; --previousDepth) writeLine("</div>");
  return output;
}

}  // namespace tesvindo::reference
