#include "pipeline/fast/row_template.h"

#include "pipeline/directive_syntax.h"
#include "text/pzconv.h"

namespace tesvindo {
namespace {

// True when `text` (from a "{" up to the next reference, with no "}") could begin a
// loop reference once a cell follows it: a cell could complete "{:", spaces, "loop(".
bool couldOpenReference(std::string_view text) {
  if (text.size() < kOpening.size()) return true;
  if (text.substr(0, kOpening.size()) != kOpening) return false;
  std::size_t k = kOpening.size();
  while (k < text.size() && text[k] == ' ') ++k;
  constexpr std::string_view kLoop = "loop(";
  const std::string_view rest = text.substr(k);
  // Past "loop(" come the name's bytes, which a cell may continue.
  return rest.substr(0, kLoop.size()) == kLoop.substr(0, rest.size());
}

}  // namespace

RowTemplate::RowTemplate(std::string_view eucBody, const std::vector<std::string>& names)
    : count_(names.size(), 0), taken_(names.size(), 0) {
  std::size_t copied = 0;
  // The "{" that start no reference since the last "}" or reference.
  std::vector<std::size_t> opens;
  for (std::size_t k = 0; k < eucBody.size(); ++k) {
    if (eucBody[k] == '}') opens.clear();
    if (eucBody[k] != '{') continue;
    std::size_t length = 0, column = 0;
    // The first column of that name replaces it: later ones find it gone.
    while (column < names.size() && (length = loopReferenceAt(eucBody, k, names[column])) == 0) {
      ++column;
    }
    if (length == 0) {
      opens.push_back(k);
      continue;
    }
    for (const std::size_t open : opens) {
      if (couldOpenReference(eucBody.substr(open, k - open))) exact_ = false;
    }
    opens.clear();
    pieces_.push_back(fnEuc2Sjis(eucBody.substr(copied, k - copied)));
    slots_.push_back(column);
    ++count_[column];
    taken_[column] += length;
    k += length - 1;
    copied = k + 1;
  }
  pieces_.push_back(fnEuc2Sjis(eucBody.substr(copied)));
  for (const std::string& piece : pieces_) pieceBytes_ += piece.size();
}

std::size_t RowTemplate::rowSize(const std::vector<std::string>& cells) const {
  std::size_t size = pieceBytes_;
  for (const std::size_t column : slots_) size += cells[column].size();
  return size;
}

std::size_t RowTemplate::sizeAfter(std::size_t column, std::size_t before,
                                   const std::vector<std::string>& cells) const {
  return before + count_[column] * cells[column].size() - taken_[column];
}

void RowTemplate::appendRow(const std::vector<std::string>& cells, std::string& out) const {
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    out += pieces_[k];
    out += cells[slots_[k]];
  }
  out += pieces_.back();
}

}  // namespace tesvindo
