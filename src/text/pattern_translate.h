#pragma once
// Translation of the pattern dialect into an equivalent PCRE2 pattern.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

// A dialect pattern rewritten for PCRE2 (8-bit, no UTF, DOTALL; CASELESS for ignore-case).
struct TranslatedPattern {
  std::string pcre;                 // the PCRE2 pattern
  std::vector<std::size_t> origin;  // origin[k]: offset in the dialect pattern of pcre[k]
  int groups = 0;                   // capturing groups, at most 14
};

// Translates `pattern`; multiLine decides the meaning of "^" and "$". Every literal byte
// is written in a form PCRE2 cannot read as syntax, so only the dialect's constructs
// reach PCRE2. Throws ERegExpr "<cause> (pos N)" for a pattern that does not compile.
TranslatedPattern translatePattern(std::string_view pattern, bool multiLine);

}  // namespace tesvindo
