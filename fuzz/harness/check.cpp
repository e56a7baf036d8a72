/*
 * Ends the process on a broken property, and makes raw bytes printable for the message.
 */
#include "harness/check.h"

#include <cstdio>
#include <cstdlib>

#include "support/escaped.h"

namespace tesvindo::fuzz {

void fuzzFail(std::string_view what) {
  // The precision bounds the print: a string_view need not end in a zero byte.
  std::fprintf(stderr, "\n==== property broken: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::abort();
}

std::string shown(std::string_view bytes) { return test::escaped(bytes); }

}  // namespace tesvindo::fuzz
