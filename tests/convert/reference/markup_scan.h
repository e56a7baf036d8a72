#pragma once
// Character-wise scanning of Shift-JIS text for the inline forms. Characters are
// stepped over with strictCharLength, so a byte below 0x40 is never taken into a pair.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace tesvindo::reference::markup {

inline constexpr std::size_t npos = std::string_view::npos;

inline bool isLineBreak(char b) { return b == '\r' || b == '\n'; }

// Space, tab or form feed: the white space a form drops, which never leaves a line.
inline bool isBlank(char b) { return b == ' ' || b == '\t' || b == '\f'; }

inline bool isDigit(char b) { return b >= '0' && b <= '9'; }

inline bool startsWith(std::string_view s, std::size_t k, std::string_view literal) {
  return s.substr(k, literal.size()) == literal;
}

// First position in [k, to) that is not a blank, or `to`.
std::size_t skipBlanks(std::string_view s, std::size_t k, std::size_t to);

// Start of the run of blanks that ends at `to`, not going below `from`.
std::size_t trimEnd(std::string_view s, std::size_t from, std::size_t to);

// Finds the first closing character or line break at or after a boundary. Queries come
// in rising order, and one that lies below the last answer reuses it, so a whole pass
// reads every byte once however many openings share one closing character.
class CloseFinder {
 public:
  CloseFinder(std::string_view text, std::string_view close) : text_(text), close_(close) {}
  // Position of that character, or the text's size when there is none.
  std::size_t next(std::size_t k);

 private:
  std::string_view text_, close_;
  std::size_t from_ = npos, found_ = npos;
};

// One match of a form: the bytes [start, end) and the fields of the text that its
// replacement is made of.
struct FormMatch {
  std::size_t start = 0, end = 0;
  std::array<std::string_view, 4> fields;
};

// Every match that `find` reports, searching on from the end of the last one: the
// matches a replace-all replaces. `find(pos)` gives the leftmost match at or after the
// boundary pos, or nothing.
template <class Find>
std::vector<FormMatch> everyMatch(Find find) {
  std::vector<FormMatch> matches;
  std::size_t pos = 0;
  while (std::optional<FormMatch> m = find(pos)) {
    pos = m->end;
    matches.push_back(*m);
  }
  return matches;
}

}  // namespace tesvindo::reference::markup
