#pragma once
// The literal replace-all used for every fixed-string substitution.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

// Replaces every occurrence of `pattern` in `text` by `replacement`, left to right,
// byte-exact. An occurrence starting on a trail byte (classified from the start of
// the text that remains after the previous replacement) is skipped. Inserted text is
// never searched again; an empty pattern changes nothing.
std::string replaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement);

// replaceAll into `out`, giving up as soon as the result would grow beyond
// `maxBytes`: then false, and `out` holds only part of the result. When `replacedAt`
// is given, it receives the offset in `text` of every occurrence replaced, in order.
bool replaceAllWithin(std::string_view text, std::string_view pattern, std::string_view replacement,
                      std::size_t maxBytes, std::string& out,
                      std::vector<std::size_t>* replacedAt = nullptr);

// A message with "%1%" filled by literal replace-all, the value made a messageValue.
std::string fillIn(std::string_view text, std::string_view first);
// The same with "%1%", then "%2%" filled.
std::string fillIn(std::string_view text, std::string_view first, std::string_view second);

// A pattern with "%1%" (and "%2%") filled by literal replace-all, the values as they are.
std::string fillInPattern(std::string_view text, std::string_view first);
std::string fillInPattern(std::string_view text, std::string_view first, std::string_view second);

// Messages mark their line breaks "\n". A value put into a message (a path, a
// directive) has each '\' doubled, so that a "\n" in it (a Windows path "C:\new") stays
// text; messageLines undoes both. A trail byte 0x5C is no '\'.
std::string messageValue(std::string_view value);

// The message with each "\n" mark made CR LF and each doubled '\' made one.
std::string messageLines(std::string_view message);

}  // namespace tesvindo
