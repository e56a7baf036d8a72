#pragma once
// The inline pass of ja2xhtml, one output line at a time. No inline form crosses a line
// break and every line starts a character, so line by line gives the bytes the pass
// gives over a whole fragment.

#include <cstddef>
#include <string>
#include <string_view>

#include "convert/line_scan.h"

namespace tesvindo {

// Working space of the inline pass, kept between lines so that lines reuse it.
struct InlineScratch {
  std::string a, b;
};

// Rewrites the line out[start, end of out), which holds no line break and whose
// characters carry `marks`: widens every half-width katakana, then converts ruby,
// image, link with text and link forms, in that order, and last every "◆" to
// "<br />". A line without half-width katakana and without a form's opening stays
// where it is, uncopied.
void inlineMarkup(std::string& out, std::size_t start, const LineMarks& marks,
                  InlineScratch& scratch);

}  // namespace tesvindo
