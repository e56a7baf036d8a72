#include "pipeline/loop_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/lines.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/fast/row_template.h"
#include "pipeline/search.h"
#include "text/pzconv.h"

namespace tesvindo {
namespace {

// The form in which the code round trip carries a byte without an EUC-JP form of
// its own. Text holding it takes the pattern path: a carried lead byte may pair with
// the byte after it in the next round trip.
constexpr char kCarried = '\x8F';

// In EUC-JP no byte of a double-byte character is ASCII, so such a byte is one of a
// character that means itself.
bool isLiteralNameByte(unsigned char c) { return c >= 0x80 || isPlainNameByte(c); }

// True when `name` (EUC-JP) means itself in the reference pattern.
bool isLiteralName(std::string_view name) {
  for (const char c : name) {
    if (c == kCarried || !isLiteralNameByte(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// `text` with every reference to `name` ("ALIAS.COLUMN") replaced by `cell`, first to
// last, as the pattern's replace-all does it.
std::string replaceReferences(const std::string& text, std::string_view name,
                              std::string_view cell) {
  std::string out;
  std::size_t copied = 0;
  for (std::size_t k = 0; k + 1 < text.size();) {
    const void* hit = std::memchr(text.data() + k, '{', text.size() - k);
    if (hit == nullptr) break;
    k = static_cast<const char*>(hit) - text.data();
    const std::size_t length = loopReferenceAt(text, k, name);
    if (length == 0) {
      ++k;
      continue;
    }
    out.append(text, copied, k - copied);
    out.append(cell);
    k += length;
    copied = k;
  }
  if (copied == 0) return text;
  out.append(text, copied, std::string::npos);
  return out;
}

// The cells of a table row, as fnSplitText(row, "\t") gives them but for a last empty
// cell, which reads as a missing one all the same.
void cellsOf(std::string_view row, std::vector<std::string_view>& cells) {
  cells.clear();
  for (std::size_t start = 0;;) {
    const std::size_t tab = row.find('\t', start);
    cells.push_back(row.substr(start, tab - start));
    if (tab == std::string_view::npos) return;
    start = tab + 1;
  }
}

// The rows through the pattern services, one replace per column and row.
bool rowsByPattern(std::string_view loopBody, std::string_view alias, const LineList& columns,
                   const LineList& lines, std::size_t maxBytes, std::string& result) {
  std::vector<std::string> references;
  for (const auto& column : columns) references.push_back(fillInPattern(ptnLoopRef, alias, column));
  result.clear();
  for (std::size_t row = 1; row < lines.size(); ++row) {
    if (lines[row].empty()) continue;
    const LineList cells = fnSplitText(lines[row], "\t");
    std::string copy(loopBody);
    for (std::size_t c = 0; c < references.size(); ++c) {
      const std::string cell = c < cells.size() ? cells[c] : std::string();
      // Cells arrive exactly as written: no template escapes or group references.
      copy = stageReplace(copy, references[c], literalTemplate(cell));
      if (copy.size() > maxBytes) return false;
    }
    if (result.size() + copy.size() > maxBytes) return false;
    result += copy;
  }
  return true;
}

}  // namespace

bool expandRows(std::string_view loopBody, std::string_view alias, std::string_view tableBody,
                std::size_t maxBytes, std::string& result) {
  result.clear();
  const LineList lines = fnSplitText(tableBody, "\r\n");
  // A table without a header line has no columns and no rows.
  if (lines.empty()) return true;
  const LineList columns = fnSplitText(lines.front(), "\t");
  // The straight form: every text converted to EUC-JP once, the references replaced
  // byte by byte, each row converted back once. It gives the bytes of the per-column
  // round trips as long as no text needs the carrying form.
  const std::string eucBody = fnSjis2Euc(loopBody);
  std::vector<std::string> names;
  // Without columns the body is copied as it stands, with no round trip at all.
  bool literal = !columns.empty() && eucBody.find(kCarried) == std::string::npos;
  const std::string eucAlias = fnSjis2Euc(alias);
  literal = literal && isLiteralName(eucAlias);
  for (std::size_t c = 0; literal && c < columns.size(); ++c) {
    const std::string column = fnSjis2Euc(columns[c]);
    literal = isLiteralName(column);
    names.push_back(eucAlias + "." + column);
  }
  if (!literal) return rowsByPattern(loopBody, alias, columns, lines, maxBytes, result);
  const RowTemplate joined(eucBody, names);
  std::vector<std::string_view> written;
  // The cells in EUC-JP, or as written where the round trip would give their bytes back.
  std::vector<std::string> cells(names.size()), shown(names.size());
  std::vector<char> asIs(names.size());
  for (std::size_t row = 1; row < lines.size(); ++row) {
    if (lines[row].empty()) continue;
    cellsOf(lines[row], written);
    // Cells that hold a "{" may open a reference with the text after them; the first
    // cell that needs the carrying form sends the loop the pattern way when its column
    // comes, as the rows before it.
    bool opens = false;
    std::size_t carried = names.size();
    for (std::size_t c = 0; c < names.size(); ++c) {
      const std::string_view cell = c < written.size() ? written[c] : std::string_view();
      asIs[c] = roundTripsAsIs(cell);
      cells[c] = asIs[c] ? std::string(cell) : fnSjis2Euc(cell);
      if (carried == names.size() && !asIs[c] && cells[c].find(kCarried) != std::string::npos) {
        carried = c;
      }
      // Of a cell as written, a trail byte "{" sends the row the longer way all the same.
      opens = opens || cells[c].find('{') != std::string::npos;
    }
    const auto byPattern = [&] {
      return rowsByPattern(loopBody, alias, columns, lines, maxBytes, result);
    };
    if (joined.exact() && !opens) {
      std::size_t size = eucBody.size();
      for (std::size_t c = 0; c < names.size(); ++c) {
        if (c == carried) return byPattern();
        size = joined.sizeAfter(c, size, cells);
        if (size > maxBytes) return false;
        shown[c] = asIs[c] ? cells[c] : fnEuc2Sjis(cells[c]);
      }
      const std::size_t rowSize = joined.rowSize(shown);
      if (result.size() + rowSize > maxBytes) return false;
      // Rows are about the size of the first.
      if (result.empty()) result.reserve(std::min(maxBytes, rowSize * (lines.size() - row)));
      joined.appendRow(shown, result);
      continue;
    }
    std::string copy = eucBody;
    for (std::size_t c = 0; c < names.size(); ++c) {
      if (c == carried) return byPattern();
      if (asIs[c]) cells[c] = fnSjis2Euc(cells[c]);
      copy = replaceReferences(copy, names[c], cells[c]);
      // Back in Shift-JIS the copy keeps its size: it holds ASCII and pairs only.
      if (copy.size() > maxBytes) return false;
    }
    const std::string sjis = fnEuc2Sjis(copy);
    if (result.size() + sjis.size() > maxBytes) return false;
    result += sjis;
  }
  return true;
}

}  // namespace tesvindo
