#pragma once
// The inline pass of ja2xhtml over a finished fragment.

#include <string>
#include <string_view>

namespace tesvindo::reference {

// Widens every half-width katakana, then converts ruby, image, link with text and link
// forms, in that order, and last every "◆" to "<br />".
std::string inlineMarkup(std::string_view text);

}  // namespace tesvindo::reference
