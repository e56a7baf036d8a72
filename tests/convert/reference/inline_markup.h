#pragma once
// The inline pass of ja2xhtml over one piece of a line: the content of a line, or the
// text of one table cell.

#include <string>
#include <string_view>

namespace tesvindo::reference {

// Widens every half-width katakana, then converts ruby, image, link with text and link
// forms, in that order, and last every "◆" to "<br />". The piece is held as a tree of
// the author's text and the elements the forms make: a form reads the elements made
// before as masked characters, so that it takes an element whole or not at all, and
// each element's content is searched again unless a form took the element. Attribute
// values hold the text of their fields only, without tags and with "&quot;".
std::string inlineMarkup(std::string_view piece);

}  // namespace tesvindo::reference
