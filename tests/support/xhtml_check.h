#pragma once
// Checks the converter's output as markup: for an input holding no "<" and no ">",
// every tag in the output is one the converter wrote, so the output must be
// well-formed. Used by the converter's tests and its fuzz target.

#include <string>
#include <string_view>

namespace tesvindo::test {

// The first fault of `html`, or empty when there is none. Faults: a line not ended by
// CR LF; a "<" or ">" that is not part of a well-formed tag; an element the converter
// never writes; an attribute value that is not closed or holds "<" or ">" (a tag
// inside an attribute); a void element (br, img) not written as "<x ... />" or any
// other element written so; an end tag that does not close the innermost open
// element; an element left open at the end.
std::string xhtmlFault(std::string_view html);

}  // namespace tesvindo::test
