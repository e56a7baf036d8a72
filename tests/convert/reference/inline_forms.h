#pragma once
// The inline forms of ja2xhtml as the markup's table gives them, and their matches in
// one piece of a line (the content of a line, or the text of one table cell).

#include <string>
#include <string_view>
#include <vector>

#include "text/regexp.h"

namespace tesvindo::reference {

// One form: the pattern of its replace-all, the bracket that closes it, and the template
// of its replacement, as Shift-JIS.
struct InlineForm {
  std::string pattern, closing, tmpl;
  std::string search;  // the pattern as formMatches reads it
};

// Ruby, image, link with text and link, in the order the inline pass replaces them.
const std::vector<InlineForm>& inlineForms();

// Every match of `form` in `piece`, which holds no line break, leftmost first, each
// search going on where the last match ended: the matches its replace-all replaces.
// Offsets are those of `piece`; group g is the form's group g. The pattern is read
// character by character: a form and its fields begin and end only where a character
// does, a "[：:]" is one of the two characters, and no field runs past the form's
// closing bracket.
std::vector<RegMatch> formMatches(const InlineForm& form, std::string_view piece);

}  // namespace tesvindo::reference
