#pragma once
// How a fuzz target reports a broken property: a line on stderr, then abort(), which
// libFuzzer records as a crash together with the input that caused it.

#include <string>
#include <string_view>

namespace tesvindo::fuzz {

// Prints "property broken: <what>" and aborts.
[[noreturn]] void fuzzFail(std::string_view what);

// fuzzFail(what) unless `holds`.
inline void fuzzCheck(bool holds, std::string_view what) {
  if (!holds) fuzzFail(what);
}

// Bytes readable in a message: printable ASCII as it is, every other byte as \xHH.
std::string shown(std::string_view bytes);

}  // namespace tesvindo::fuzz
