#include "text/pattern_lead.h"

#include <cstddef>

namespace tesvindo {
namespace {

// "[\t ]*" and "{:" as the translator writes them.
constexpr std::string_view kBlanks = "[\\x09\\x20]*";
constexpr std::string_view kOpening = "\\x7B\\x3A";

bool isQuantifier(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

}  // namespace

PatternLead patternLead(std::string_view pcre) {
  // Plain groups around the opening; a look-around or anything else comes first: none.
  std::size_t k = 0;
  int depth = 0;
  for (;;) {
    if (pcre.substr(k, 3) == "(?:") {
      k += 3;
    } else if (pcre.substr(k, 1) == "(" && pcre.substr(k, 2) != "(?") {
      k += 1;
    } else {
      break;
    }
    ++depth;
  }
  PatternLead lead = PatternLead::Opening;
  if (pcre.substr(k, kBlanks.size()) == kBlanks) {
    lead = PatternLead::Blanks;
    k += kBlanks.size();
  }
  if (pcre.substr(k, kOpening.size()) != kOpening) return PatternLead::None;
  k += kOpening.size();
  if (k < pcre.size() && isQuantifier(pcre[k])) return PatternLead::None;  // "{" alone
  // The groups that enclose the opening may hold no other alternative and may not be
  // made optional: `outer` is how many of them are still open.
  int outer = depth;
  bool inClass = false;
  for (; k < pcre.size(); ++k) {
    const char c = pcre[k];
    if (c == '\\') {
      ++k;
    } else if (inClass) {
      inClass = c != ']';
    } else if (c == '[') {
      inClass = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < outer) {
        outer = depth;
        if (k + 1 < pcre.size() && isQuantifier(pcre[k + 1])) return PatternLead::None;
      }
    } else if (c == '|' && depth <= outer) {
      return PatternLead::None;
    }
  }
  return lead;
}

}  // namespace tesvindo
