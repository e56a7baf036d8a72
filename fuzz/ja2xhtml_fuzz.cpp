// Fuzz target: the ja2xhtml converter on any text.
//
// Property: markup written in a line passes through the converter unchanged, so the
// input's ">" and every "<" that could begin a tag (one followed by a letter, "/", "!"
// or "?") are taken out first; then every tag of the output is one the converter
// wrote, and the output is well-formed as support/xhtml_check.h states: known elements
// only, each closed in order, void elements self-closed, no tag, line break, "<" or
// "&" that begins no reference inside an attribute value, every line ended by CR LF;
// the author's lone "<" stays in element content.

#include <cstdint>
#include <string>

#include "convert/ja2xhtml.h"
#include "harness/check.h"
#include "support/xhtml_check.h"

namespace {

bool opensTag(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tesvindo;
  // "<" and ">" are ASCII bytes below the trail-byte range, so taking them out leaves
  // every character of the text whole. Read from the end, so that a "<" is judged by
  // the byte that follows it once the later ones are taken out.
  std::string kept;
  for (std::size_t k = size; k-- > 0;) {
    const char c = static_cast<char>(data[k]);
    if (c == '>' || (c == '<' && !kept.empty() && opensTag(kept.back()))) continue;
    kept.push_back(c);
  }
  const std::string input(kept.rbegin(), kept.rend());
  const std::string fault =
      test::xhtmlFault(fnConvText(input), test::BetweenTags::TextAndLoneLessThan);
  fuzz::fuzzCheck(fault.empty(), "output " + fault);
  return 0;
}
