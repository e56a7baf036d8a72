#pragma once
// Shift-JIS texts turned into UTF-8 for display only; files keep their bytes.

#include <string>
#include <string_view>

namespace tesvindo {

// UTF-8 form of a Shift-JIS (code page 932) text, with CR LF and lone CR turned into
// LF. A byte sequence code page 932 cannot decode becomes U+FFFD.
std::string displayText(std::string_view sjis);

}  // namespace tesvindo
