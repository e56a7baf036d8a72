#pragma once
// The ja2xhtml converter: light line markup to an XHTML fragment.

#include <string>
#include <string_view>

namespace tesvindo {

// Converts a block of markup; every output line ends in CR LF. Never fails.
std::string fnConvText(std::string_view text);

}  // namespace tesvindo
