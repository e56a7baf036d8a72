#pragma once
// The ja2xhtml converter as it was written first: one step after another over whole
// lines, with the pattern engine and the EUC-JP round trips, and the inline forms built
// as a tree. Kept, linked by the tests only, as the behaviour the converter in
// src/convert must reproduce byte for byte.

#include <string>
#include <string_view>

namespace tesvindo::reference {

// Converts a block of markup; every output line ends in CR LF. Never fails.
std::string referenceConvText(std::string_view text);

}  // namespace tesvindo::reference
