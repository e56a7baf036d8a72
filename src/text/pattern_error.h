#pragma once
// The one message style of pattern compile errors.

#include <cstddef>
#include <string>
#include <string_view>

#include "text/regexp.h"

namespace tesvindo {

// Throws ERegExpr "<cause> (pos N)", N being the 1-based byte position in the pattern.
[[noreturn]] inline void throwPatternError(std::string_view cause, std::size_t offset) {
  throw ERegExpr(std::string(cause) + " (pos " + std::to_string(offset + 1) + ")");
}

}  // namespace tesvindo
