#pragma once
// What every match of a translated pattern begins with, when that is known: a literal
// run of bytes that no case folding touches (signs, not letters), maybe after any
// number of tabs and spaces. A search then tries only the places before that literal
// instead of every byte.

#include <string>
#include <string_view>

namespace tesvindo {

struct PatternLead {
  std::string literal;  // the bytes every match begins with (after the blanks); empty: none
  bool blanks = false;  // tabs and spaces, any number, may come before them

  bool known() const { return !literal.empty(); }
  bool operator==(const PatternLead&) const = default;
};

// The lead of `pcre`, a pattern as translatePattern writes it. Conservative: a pattern
// is only given a lead when it starts (inside plain groups) with the literal, and no
// alternative or quantifier can do without it.
PatternLead patternLead(std::string_view pcre);

}  // namespace tesvindo
