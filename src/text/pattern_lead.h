#pragma once
// What every match of a translated pattern begins with, when that is a directive's
// opening: the searches then try only the places before a "{:" instead of every byte.

#include <string_view>

namespace tesvindo {

enum class PatternLead {
  None,     // nothing known
  Opening,  // every match begins with "{:"
  Blanks,   // every match begins with tabs and spaces (any number), then "{:"
};

// The lead of `pcre`, a pattern as translatePattern writes it. Conservative: a pattern
// is only given a lead when it starts (inside plain groups) with the opening, and no
// alternative or quantifier can do without it.
PatternLead patternLead(std::string_view pcre);

}  // namespace tesvindo
