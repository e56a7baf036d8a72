#pragma once
// The inline pass of ja2xhtml over one piece of a line: the content of a line, or the
// text of one table cell.

#include <string>
#include <string_view>

namespace tesvindo::reference {

// Widens every half-width katakana, then replaces the ruby, image, link with text and
// link forms, in that order, and last every "◆" outside the tags written before by
// "<br />". The piece is held as a tree of the author's text and the elements the forms
// make: a form reads each element made before as characters it looks for nowhere, so
// that it takes the element whole or not at all, and the content of each element that
// no match took is searched on its own. Attribute values hold the text of their fields
// only: without tags, with "&lt;" for a "<" and "&amp;" for an "&" that begins no
// reference, and with "&quot;" for a double quote.
std::string inlineMarkup(std::string_view piece);

}  // namespace tesvindo::reference
