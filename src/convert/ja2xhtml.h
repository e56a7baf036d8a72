#pragma once
// The ja2xhtml converter: light line markup to an XHTML fragment.

#include <cstddef>
#include <string>
#include <string_view>

namespace tesvindo {

// Converts a block of markup; every output line ends in CR LF. Never fails.
std::string fnConvText(std::string_view text);

// Appends fnConvText(text) to `out`, having made room for it and for `after` more
// bytes, so that `out` is not moved while it grows.
void appendConvText(std::string& out, std::string_view text, std::size_t after = 0);

}  // namespace tesvindo
