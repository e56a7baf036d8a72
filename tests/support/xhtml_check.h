#pragma once
// Checks the converter's output as markup: for an input holding no ">" and no "<" that
// could begin a tag (one followed by a letter, "/", "!" or "?"), every tag in the
// output is one the converter wrote, so the output must be well-formed, but for the
// author's lone "<" that element content keeps as written. Used by the converter's
// tests and its fuzz target.

#include <string>
#include <string_view>

namespace tesvindo::test {

// What text between tags may hold: plain text only, or also the author's lone "<" (a
// "<" followed by anything but a lowercase letter or "/", which every tag the
// converter writes starts with).
enum class BetweenTags { Text, TextAndLoneLessThan };

// The first fault of `html`, or empty when there is none. Faults: a line not ended by
// CR LF; a "<" or ">" that is not part of a well-formed tag (but for a lone "<" that
// `between` allows); an element the converter never writes; an attribute value that is
// not closed, holds "<", ">" or a line break, or holds an "&" that begins no reference
// ("&name;", "&#123;", "&#x1F;"); a void element (br, img) not written as "<x ... />"
// or any other element written so; an end tag that does not close the innermost open
// element; an element left open at the end.
std::string xhtmlFault(std::string_view html, BetweenTags between = BetweenTags::Text);

}  // namespace tesvindo::test
