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
  std::string a;  // the line to convert
  std::string b;
};

// Appends the line in `scratch.a`, which holds no line break and whose characters
// carry `marks`, to `out` through the inline pass: widens every half-width katakana,
// then converts ruby, image, link with text and link forms, in that order, and last
// every "◆" to "<br />".
void appendInline(std::string& out, const LineMarks& marks, InlineScratch& scratch);

}  // namespace tesvindo
