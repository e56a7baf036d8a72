#include "text/pattern_lead.h"

#include <cstddef>

namespace tesvindo {
namespace {

// "[\t ]*" as the translator writes it.
constexpr std::string_view kBlanks = "[\\x09\\x20]*";

bool isQuantifier(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte of the escape "\xHH" at k of `pcre` (how the translator writes every byte
// that is no letter or digit), or -1.
int escapedByte(std::string_view pcre, std::size_t k) {
  if (pcre.substr(k, 2) != "\\x" || k + 4 > pcre.size()) return -1;
  const int high = hexValue(pcre[k + 2]), low = hexValue(pcre[k + 3]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

}  // namespace

PatternLead patternLead(std::string_view pcre) {
  // Plain groups around the literal; a look-around or anything else comes first: none.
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
  PatternLead lead;
  if (pcre.substr(k, kBlanks.size()) == kBlanks) {
    lead.blanks = true;
    k += kBlanks.size();
  }
  // The escaped bytes; a quantifier after one takes that byte out of the literal.
  for (int b; (b = escapedByte(pcre, k)) >= 0;) {
    if (k + 4 < pcre.size() && isQuantifier(pcre[k + 4])) break;
    lead.literal += static_cast<char>(b);
    k += 4;
  }
  if (lead.literal.empty()) return {};
  // The groups that enclose the literal may hold no other alternative and may not be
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
        if (k + 1 < pcre.size() && isQuantifier(pcre[k + 1])) return {};
      }
    } else if (c == '|' && depth <= outer) {
      return {};
    }
  }
  return lead;
}

}  // namespace tesvindo
