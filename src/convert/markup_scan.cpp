/*
 * Bounded steps over blanks, and a search for a form's close sign that remembers its last result.
 */
#include "convert/markup_scan.h"

namespace tesvindo::markup {

std::size_t skipBlanks(std::string_view s, std::size_t k, std::size_t to) {
  while (k < to && isBlank(s[k])) ++k;
  return k;
}

std::size_t trimEnd(std::string_view s, std::size_t from, std::size_t to) {
  while (to > from && isBlank(s[to - 1])) --to;
  return to;
}

std::size_t CloseFinder::next(std::size_t k) {
  // The last scan met neither close sign nor line break before found_, so a character start in
  // between has the same answer.
  if (from_ != npos && k >= from_ && k <= found_) return found_;
  std::size_t i = k;
  while (i < text_.size() && !isLineBreak(text_[i]) && !startsWith(text_, i, close_)) {
    i += strictCharLength(text_, i);
  }
  from_ = k;
  found_ = i;
  return i;
}

}  // namespace tesvindo::markup
