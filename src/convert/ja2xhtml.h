#pragma once
// The ja2xhtml converter: light line markup to an XHTML fragment.

#include <cstddef>
#include <string>
#include <string_view>

namespace tesvindo {

// Converts a block of markup; every output line ends in CR LF. Never fails.
std::string fnConvText(std::string_view text);

// Texts of this many bytes and more are converted in two halves at once.
inline constexpr std::size_t kConvSplitFrom = 1 << 20;

// Appends fnConvText(text) to `out`, having made room for it and for `after` more
// bytes, so that `out` is not moved while it grows. A text of `splitFrom` bytes or
// more is cut at a line start near its middle and the halves converted on two
// threads: a line writes what it writes by the line before it alone.
void appendConvText(std::string& out, std::string_view text, std::size_t after = 0,
                    std::size_t splitFrom = kConvSplitFrom);

}  // namespace tesvindo
