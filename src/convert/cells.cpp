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

}  // namespace

void appendCells(std::string& out, std::string_view content, std::string& scratch) {
  scratch.assign(kCellStart);
  std::size_t run = 0;
  for (std::size_t k = 0; k < content.size(); k += charLength(content, k)) {
    if (content[k] != '\t') continue;
    scratch.append(content.substr(run, k - run));
    scratch.append("</td><td>");
    run = k + 1;
  }
  scratch.append(content.substr(run));
  scratch.append(kCellEnd);

  const std::string_view cells = scratch;
  run = 0;
  std::size_t k = 0;
  while (k < cells.size()) {
    if (!isHeaderStart(cells, k)) {
      k += charLength(cells, k);
      continue;
    }
    const std::size_t text = k + kCellStart.size() + markup::kBlackSquare.size();
    const std::size_t end = findCellEnd(cells, text);
    if (end == std::string_view::npos) break;
    out.append(cells.substr(run, k - run));
    out.append("<th>");
    out.append(cells.substr(text, end - text));
    out.append("</th>");
    k = run = end + kCellEnd.size();
  }
  out.append(cells.substr(run));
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
