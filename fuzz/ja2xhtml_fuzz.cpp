// Fuzz target: the ja2xhtml converter on any text.
//
// Property: markup written in a line passes through the converter unchanged, so the
// input's "<" and ">" are taken out first; then every tag of the output is one the
// converter wrote, and the output is well-formed as support/xhtml_check.h states:
// known elements only, each closed in order, void elements self-closed, no tag and
// no line break inside an attribute value, every line ended by CR LF.

#include <algorithm>
#include <cstdint>
#include <string>

#include "convert/ja2xhtml.h"
#include "harness/check.h"
#include "support/xhtml_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tesvindo;
  // "<" and ">" are ASCII bytes below the trail-byte range, so taking them out leaves
  // every character of the text whole.
  std::string input(reinterpret_cast<const char*>(data), size);
  input.erase(
      std::remove_if(input.begin(), input.end(), [](char c) { return c == '<' || c == '>'; }),
      input.end());
  const std::string fault = test::xhtmlFault(fnConvText(input));
  fuzz::fuzzCheck(fault.empty(), "output " + fault);
  return 0;
}
