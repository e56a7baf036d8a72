#pragma once
// The inline pass of ja2xhtml, one piece of an output line at a time: the content of a
// line, or the text of one table cell. No inline form crosses a line break, the tags
// that the converter writes around a piece, or a table cell's boundary; every piece
// starts a character.

#include <string>
#include <string_view>

#include "convert/form_runs.h"
#include "convert/line_scan.h"
#include "convert/markup_out.h"

namespace tesvindo {

// Working space of the inline pass, kept between pieces so that they reuse it.
struct InlineScratch {
  MarkedText a, b;
  markup::RunMasks masks;
};

// Appends `piece`, which holds no line break and whose characters carry `marks`, to
// `out` through the inline pass: widens every half-width katakana, then converts ruby,
// image, link with text and link forms, in that order, and last every "◆" outside the
// tags written before to "<br />". `piece` must not lie in `scratch`.
void appendInline(std::string& out, std::string_view piece, const LineMarks& marks,
                  InlineScratch& scratch);

}  // namespace tesvindo
