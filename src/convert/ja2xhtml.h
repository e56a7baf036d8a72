#pragma once
// The ja2xhtml converter: light line markup to an XHTML fragment.

#include <cstddef>
#include <string>
#include <string_view>

namespace tesvindo {

// Converts a block of markup; every output line ends in CR LF. Never fails.
std::string fnConvText(std::string_view text);

// A text is cut into parts of about this many bytes (so one of twice as many bytes
// and more is cut), converted at once on up to as many threads as the machine runs.
inline constexpr std::size_t kConvPartBytes = 1 << 18;

// The number of parts a text of `bytes` is cut into: one per `partBytes`, at least one.
std::size_t convParts(std::size_t bytes, std::size_t partBytes = kConvPartBytes);

// Appends fnConvText(text) to `out`, with room for `after` more bytes, so that `out`
// is not moved again while it grows. A text of more than one part (convParts) is cut
// at line starts near equal shares, and the parts converted on threadsFor(parts,
// maxThreads) threads: a line writes what it writes by the line before it alone.
void appendConvText(std::string& out, std::string_view text, std::size_t after = 0,
                    std::size_t partBytes = kConvPartBytes, std::size_t maxThreads = 0);

}  // namespace tesvindo
