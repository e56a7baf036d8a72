#include "convert/cells.h"

#include "base/bytes.h"
#include "base/char_blocks.h"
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

// The entity a code line writes for "&", ">", "<" or the double quote.
std::string_view entityOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '>':
      return "&gt;";
    case '<':
      return "&lt;";
    default:
      return "&quot;";
  }
}

}  // namespace

TableCell nextCell(std::string_view content, std::size_t& pos, std::string& scratch) {
  const std::size_t from = pos;
  // The first tab that starts a character ends the cell; a "<" before it asks for the
  // rewriting of header cells written in the cell.
  std::size_t k = content.size();
  bool angle = false;
  CharStarts starts;
  for (std::size_t at = from; at < content.size(); at += kBlockBytes) {
    const ByteBlock block(content, at);
    const std::uint64_t begins = charStarts(starts, block) & lowBits(content.size() - at);
    const std::uint64_t tabs = begins & block.equal('\t');
    const std::uint64_t before = tabs != 0 ? (tabs & -tabs) - 1 : ~std::uint64_t{0};
    angle = angle || (begins & block.equal('<') & before) != 0;
    if (tabs != 0) {
      k = at + static_cast<std::size_t>(__builtin_ctzll(tabs));
      break;
    }
  }
  const std::string_view text = content.substr(from, k - from);
  pos = k < content.size() ? k + 1 : std::string_view::npos;
  if (angle) return rewrittenCell(text, scratch);
  // A lead byte that ends the content would take in the "<" of the "</td>" behind it,
  // so that no cell end follows the header sign: the cell stays a data cell. (A lead
  // byte before a tab takes the tab in, so only the content's last byte can be one.)
  const bool cut = k > from && isLeadByte(static_cast<unsigned char>(content[k - 1])) &&
                   isCharBoundaryFrom(content, from, k - 1);
  if (text.starts_with(markup::kBlackSquare) && !cut) {
    return {"<th>", text.substr(markup::kBlackSquare.size()), "</th>"};
  }
  return {kCellStart, text, kCellEnd};
}

void appendEscapedCode(std::string& out, std::string_view content) {
  std::size_t run = 0;
  CharStarts starts;
  for (std::size_t at = 0; at < content.size(); at += kBlockBytes) {
    const ByteBlock block(content, at);
    std::uint64_t hits =
        charStarts(starts, block) & lowBits(content.size() - at) &
        (block.equal('&') | block.equal('>') | block.equal('<') | block.equal('"'));
    for (; hits != 0; hits &= hits - 1) {
      const std::size_t k = at + static_cast<std::size_t>(__builtin_ctzll(hits));
      out.append(content.substr(run, k - run));
      out.append(entityOf(content[k]));
      run = k + 1;
    }
  }
  out.append(content.substr(run));
}

}  // namespace tesvindo
