#pragma once
// The ja2xhtml converter written plainly from the markup's rules: one step after another
// over whole lines, each line's classes, cells, escaping and inline forms read with the
// markup's own patterns through the pattern services. Linked by the tests only, as the
// behaviour the converter in src/convert must reproduce byte for byte.

#include <string>
#include <string_view>

namespace tesvindo::reference {

// Converts a block of markup; every output line ends in CR LF. Never fails.
std::string referenceConvText(std::string_view text);

}  // namespace tesvindo::reference
