#pragma once
// Pattern services over byte strings: a backtracking, Perl-like dialect matched byte
// by byte, with its own match enumeration and template expansion.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tesvindo {

// The one error of the pattern services: a pattern that does not compile, or a
// match that runs into the engine's limits. what() is a readable message.
class ERegExpr : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Groups a match records: 0 (whole match) and 1 to 14.
inline constexpr int kRegGroups = 15;

// One match: byte offsets into the searched text; a group that took no part has start -1.
struct RegMatch {
  std::array<std::ptrdiff_t, kRegGroups> start{};
  std::array<std::ptrdiff_t, kRegGroups> end{};
  // Text of group g, empty when it took no part or the pattern has no such group.
  std::string_view group(std::string_view text, int g) const;
};

// First match of `pattern` in `text`; false when there is none.
bool regSearch(std::string_view pattern, std::string_view text, bool multiLine, bool ignoreCase,
               RegMatch& match);

// Offset of the n-th match (from 0), or -1. Multi-line mode off.
std::ptrdiff_t fnRegPos(std::string_view pattern, bool ignoreCase, std::string_view text, int n);

// Text of group k + 1 of the n-th match; empty when there is none.
std::string fnRegMatch(std::string_view pattern, std::string_view text, int n, int k,
                       bool multiLine, bool ignoreCase);

// `text` with every match replaced by the expansion of `tmpl`.
std::string fnRegReplace(std::string_view text, std::string_view pattern, std::string_view tmpl,
                         bool multiLine, bool ignoreCase);

// Pattern text that matches `name` with each double-byte character taken as exactly
// its two bytes (never pattern syntax, never case-folded); ASCII characters keep
// their pattern meaning. For names put into patterns that search Shift-JIS text.
std::string quoteSjisName(std::string_view name);

}  // namespace tesvindo
