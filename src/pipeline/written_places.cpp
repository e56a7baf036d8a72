#include "pipeline/written_places.h"

#include <algorithm>

#include "base/lines.h"
#include "pipeline/directive_syntax.h"

namespace tesvindo {
namespace {

// An open block while the text is walked: a loop's alias and its table's columns, or
// nothing for the other kinds.
struct OpenBlock {
  std::string alias;
  const std::vector<std::string>* columns = nullptr;
};

// True when a loop reference "ALIAS.COLUMN" lies in a loop of ALIAS whose table has
// COLUMN, so that the loop stage replaces it.
bool expandedByLoop(std::string_view argument, const std::vector<OpenBlock>& open) {
  const std::size_t dot = argument.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view alias = argument.substr(0, dot), column = argument.substr(dot + 1);
  return std::any_of(open.begin(), open.end(), [&](const OpenBlock& block) {
    return block.columns != nullptr && block.alias == alias &&
           std::find(block.columns->begin(), block.columns->end(), column) != block.columns->end();
  });
}

// True when a later stage may leave `d` in the text or fail on it.
bool doubtful(const DirectiveShape& d, const SiteNames& names, const std::vector<OpenBlock>& open) {
  if (d.blanked || !isKeyword(d.word)) return true;
  if (d.word == "include") return names.components.count(d.argument) == 0;
  if (d.word == "loop") return !expandedByLoop(d.argument, open);
  return false;
}

bool onlyBlanks(std::string_view rest) {
  return rest.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

WrittenPlaces::WrittenPlaces(std::string_view text,
                             const std::vector<std::string_view>& directiveLines,
                             const SiteNames& names, const ImportTrail* trail) {
  std::vector<OpenBlock> open;
  std::vector<std::size_t> offsets;
  for (const std::string_view line : directiveLines) {
    for (DirectiveShape& d : directiveShapesOn(line)) {
      bool keep = false;
      // A begin or end directive makes a block line only where nothing but blanks
      // follows it; elsewhere it is text, and stays in the page.
      const bool blockLine =
          !d.blanked && isKeyword(d.word) && isBlockWord(d.word) && onlyBlanks(line.substr(d.end));
      if (blockLine && d.parenthesised && d.word.substr(0, 6) == "begin-") {
        OpenBlock block;
        if (d.word == "begin-exec-loop") {
          const std::size_t as = d.argument.find(" as ");
          const std::string table = d.argument.substr(0, as);
          block.alias = as == std::string::npos ? table : d.argument.substr(as + 4);
          const auto columns = names.columns.find(table);
          if (columns != names.columns.end()) {
            block.columns = &columns->second;
          } else {
            keep = true;  // a loop over no table fails the loop stage
          }
        }
        keep = keep || d.word == "begin-define-export";
        open.push_back(block);
      } else if (blockLine && !d.parenthesised) {
        if (!open.empty()) open.pop_back();
      } else if (!d.parenthesised) {
        keep = isUnknownBlockWord(d.word);  // an end of an unknown kind
      } else {
        keep = doubtful(d, names, open) || isBlockWord(d.word);
      }
      if (!keep) continue;
      offsets.push_back(static_cast<std::size_t>(line.data() - text.data()) + d.begin);
      written_.push_back({std::string(line.substr(d.begin, d.end - d.begin)), std::move(d), {}});
    }
  }
  if (trail == nullptr) return;
  // The doubtful ones first: an export's place is only wanted when two share a file.
  std::size_t looked = 0;
  for (const bool exports : {false, true}) {
    for (std::size_t k = 0; k < written_.size() && looked < kMaxPlaces; ++k) {
      if ((written_[k].shape.word == "begin-define-export") != exports) continue;
      written_[k].place = trail->placeOf(offsets[k]);
      ++looked;
    }
  }
}

std::vector<SourcePlace> WrittenPlaces::placesOf(std::string_view directive) const {
  std::vector<SourcePlace> places;
  for (const auto& w : written_) {
    if (w.text == directive && w.place) places.push_back(*w.place);
  }
  return places;
}

std::optional<SourcePlace> WrittenPlaces::placeOf(std::string_view word,
                                                  std::string_view argument) const {
  for (const auto& w : written_) {
    if (w.shape.word == word && w.shape.argument == argument && !w.shape.blanked) return w.place;
  }
  return std::nullopt;
}

std::vector<SourcePlace> WrittenPlaces::exportPlaces(std::string_view argument) const {
  std::vector<SourcePlace> places;
  for (const auto& w : written_) {
    if (w.shape.word == "begin-define-export" && w.shape.argument == argument && w.place) {
      places.push_back(*w.place);
    }
  }
  return places;
}

std::vector<const WrittenDirective*> WrittenPlaces::unknownBlocks() const {
  std::vector<const WrittenDirective*> unknown;
  for (const auto& w : written_) {
    if (isUnknownBlockWord(w.shape.word)) unknown.push_back(&w);
  }
  return unknown;
}

}  // namespace tesvindo
