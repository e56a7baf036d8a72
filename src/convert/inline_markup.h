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

// Appends `line`, which holds no line break and whose characters carry `marks`, to
// `out` through the inline pass: widens every half-width katakana, then converts ruby,
// image, link with text and link forms, in that order, and last every "◆" to
// "<br />". `line` may lie in `scratch.a`, not in `scratch.b`.
void appendInline(std::string& out, std::string_view line, const LineMarks& marks,
                  InlineScratch& scratch);

}  // namespace tesvindo
