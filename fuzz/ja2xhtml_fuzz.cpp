// Fuzz target: the ja2xhtml converter on any text.
//
// Property: markup written in a line passes through the converter unchanged, so the
// input's "<" and ">" are taken out first; then every tag of the output is one the
// converter wrote, and the output is well-formed as harness/xhtml_check.h states:
// known elements only, each closed in order, void elements self-closed, no tag and
// no line break inside an attribute value, every line ended by CR LF.
//
// Known faults of the inline forms (harness/known_faults.h) are tolerated, and only
// when the same input with their triggers taken out converts cleanly, so that other
// faults in such inputs are still found. TESVINDO_FUZZ_TOLERATE lists the classes
// tolerated (all by default); "none" checks every input strictly.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/ja2xhtml.h"
#include "harness/check.h"
#include "harness/known_faults.h"
#include "harness/xhtml_check.h"

namespace {

using namespace tesvindo;
using namespace tesvindo::fuzz;

unsigned tolerated = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tolerated = toleratedFaults();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // "<" and ">" are ASCII bytes below the trail-byte range, so taking them out leaves
  // every character of the text whole.
  std::string input(reinterpret_cast<const char*>(data), size);
  input.erase(
      std::remove_if(input.begin(), input.end(), [](char c) { return c == '<' || c == '>'; }),
      input.end());
  const std::string fault = xhtmlFault(fnConvText(input));
  if (fault.empty()) return 0;
  const std::string cleaned = withoutTriggers(input, tolerated);
  fuzzCheck(cleaned != input, "output " + fault + " (no tolerated fault's trigger in the input)");
  const std::string left = xhtmlFault(fnConvText(cleaned));
  fuzzCheck(left.empty(),
            "output " + left + " with the tolerated faults' triggers taken out: " + shown(cleaned));
  return 0;
}
