#include "convert/cells.h"

#include "base/bytes.h"
#include "convert/markup_chars.h"

namespace tesvindo {
namespace {

constexpr std::string_view kCellStart = "<td>";
constexpr std::string_view kCellEnd = "</td>";

// True when a header cell "<td>■" starts at k.
bool isHeaderStart(std::string_view s, std::size_t k) {
  return s[k] == '<' && s.substr(k, kCellStart.size()) == kCellStart &&
         s.substr(k + kCellStart.size()).starts_with(markup::kBlackSquare);
}

// The first "</td>" that starts a character at or after the boundary k, or npos.
std::size_t findCellEnd(std::string_view s, std::size_t k) {
  for (; k < s.size(); k += charLength(s, k)) {
    if (s[k] == '<' && s.substr(k, kCellEnd.size()) == kCellEnd) return k;
  }
  return std::string_view::npos;
}

// The cell `text` that holds a "<": "<td>" + text + "</td>" with every "<td>■" + text +
// "</td>" in it made "<th>" + text + "</th>". The result begins with the start tag of the
// cell and ends with its end tag: a header cell that begins the cell is the only one
// that can replace them.
TableCell rewrittenCell(std::string_view text, std::string& scratch) {
  std::string wrapped;
  wrapped.append(kCellStart).append(text).append(kCellEnd);
  const std::string_view cells = wrapped;
  scratch.clear();
  std::size_t run = 0;
  std::size_t k = 0;
  while (k < cells.size()) {
    if (!isHeaderStart(cells, k)) {
      k += charLength(cells, k);
      continue;
    }
    const std::size_t inner = k + kCellStart.size() + markup::kBlackSquare.size();
    const std::size_t end = findCellEnd(cells, inner);
    if (end == std::string_view::npos) break;
    scratch.append(cells.substr(run, k - run));
    scratch.append("<th>");
    scratch.append(cells.substr(inner, end - inner));
    scratch.append("</th>");
    k = run = end + kCellEnd.size();
  }
  scratch.append(cells.substr(run));
  const std::string_view all = scratch;
  return {all.substr(0, kCellStart.size()),
          all.substr(kCellStart.size(), all.size() - kCellStart.size() - kCellEnd.size()),
          all.substr(all.size() - kCellEnd.size())};
}

}  // namespace

TableCell nextCell(std::string_view content, std::size_t& pos, std::string& scratch) {
  const std::size_t from = pos;
  std::size_t k = from;
  std::size_t last = std::string_view::npos;  // start of the cell's last character
  bool angle = false;
  for (; k < content.size() && content[k] != '\t'; k += charLength(content, k)) {
    angle = angle || content[k] == '<';
    last = k;
  }
  const std::string_view text = content.substr(from, k - from);
  pos = k < content.size() ? k + 1 : std::string_view::npos;
  if (angle) return rewrittenCell(text, scratch);
  // A lead byte that ends the content would take in the "<" of the "</td>" behind it,
  // so that no cell end follows the header sign: the cell stays a data cell.
  const bool cut = last != std::string_view::npos && last + 1 == k &&
                   isLeadByte(static_cast<unsigned char>(content[last]));
  if (text.starts_with(markup::kBlackSquare) && !cut) {
    return {"<th>", text.substr(markup::kBlackSquare.size()), "</th>"};
  }
  return {kCellStart, text, kCellEnd};
}

void appendEscapedCode(std::string& out, std::string_view content) {
  std::size_t run = 0;
  for (std::size_t k = 0; k < content.size(); k += charLength(content, k)) {
    std::string_view entity;
    switch (content[k]) {
      case '&':
        entity = "&amp;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      default:
        continue;
    }
    out.append(content.substr(run, k - run));
    out.append(entity);
    run = k + 1;
  }
  out.append(content.substr(run));
}

}  // namespace tesvindo
