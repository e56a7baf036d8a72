#include "pipeline/fast/opening_survey.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/char_blocks.h"
#include "base/lines.h"

namespace tesvindo {
namespace {

unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Whether `keyword` followed by "(" stands at `at` of `text`; in any ASCII letter case
// when `anyCase` (the patterns fold the case of ASCII letters alone).
bool keywordAt(std::string_view text, std::size_t at, std::string_view keyword, bool anyCase) {
  if (at + keyword.size() >= text.size() || text[at + keyword.size()] != '(') return false;
  for (std::size_t k = 0; k < keyword.size(); ++k) {
    const auto c = static_cast<unsigned char>(text[at + k]);
    const auto want = static_cast<unsigned char>(keyword[k]);
    if (anyCase ? lower(c) != want : c != want) return false;
  }
  return true;
}

}  // namespace

OpeningSurvey::OpeningSurvey(std::string_view text) {
  // The end of the run of non-word bytes after the last opening: an opening is itself
  // made of non-word bytes, so one inside that run ends where it ends, and every byte
  // is stepped over once.
  std::size_t wordAt = 0;
  // The lines end where a zero byte ends the text; `nextLine` is the start of the line
  // after the last one taken.
  const std::string_view lined = text.substr(0, text.find('\0'));
  std::size_t nextLine = 0;
  for (std::size_t at = findBytes(text, 0, kOpening); at != std::string_view::npos;
       at = findBytes(text, at + 1, kOpening)) {
    if (at >= nextLine && at + kOpening.size() <= lined.size()) {
      const std::size_t start = lineStartAt(lined, at, nextLine);
      const std::size_t end = lineEndAt(lined, at);
      lines_.push_back(lined.substr(start, end - start));
      nextLine = afterLineBreak(lined, end);
    }
    const std::size_t after = at + kOpening.size();
    if (wordAt < after) {
      wordAt = after;
      while (wordAt < text.size() && !isWordByte(static_cast<unsigned char>(text[wordAt]))) {
        ++wordAt;
      }
    }
    // Spaces end at the next opening's "{", so they too are stepped over once.
    std::size_t named = after;
    while (named < text.size() && text[named] == ' ') ++named;
    for (std::size_t k = 0; k < kKeywords.size(); ++k) {
      if (keywordAt(text, named, kKeywords[k], false)) directives_.set(k);
      if (keywordAt(text, wordAt, kKeywords[k], true)) beginLines_.set(k);
    }
  }
}

std::size_t OpeningSurvey::indexOf(std::string_view keyword) {
  return static_cast<std::size_t>(std::find(kKeywords.begin(), kKeywords.end(), keyword) -
                                  kKeywords.begin());
}

bool OpeningSurvey::mayHoldDirective(std::string_view keyword) const {
  const std::size_t k = indexOf(keyword);
  return k == kKeywords.size() || directives_.test(k);
}

bool OpeningSurvey::mayHoldBeginLine(std::string_view keyword) const {
  const std::size_t k = indexOf(keyword);
  return k == kKeywords.size() || beginLines_.test(k);
}

}  // namespace tesvindo
