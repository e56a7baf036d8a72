#pragma once
// Replacement templates: group references and backslash escapes.

#include <string>
#include <string_view>

#include "text/regexp.h"

namespace tesvindo {

// Appends `tmpl` expanded for `match` (offsets into `text`) to `out`: "$N" (all digits
// read), "${N}", "$&" and "${&}" insert a group (nothing for a group that took no part
// or is 15 or above); a backslash gives the byte after it; anything else stands for itself.
void expandTemplate(std::string_view tmpl, std::string_view text, const RegMatch& match,
                    std::string& out);

}  // namespace tesvindo
