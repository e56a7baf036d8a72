#include "harness/known_faults.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "convert/markup_chars.h"
#include "convert/markup_scan.h"

namespace tesvindo::fuzz {
namespace {

using namespace markup;

constexpr std::string_view kFormBracket = "\x81\x79";   // 【
constexpr std::string_view kFullBracket = "\x81\x6D";   // ［
constexpr std::string_view kFullParen = "\x81\x69";     // （
constexpr std::string_view kWhiteDiamond = "\x81\x9E";  // ◇

// Length of the opening of a link or an image at k, or 0. "リンク" may be written in
// half-width katakana, which the converter widens before it looks for forms.
std::size_t formOpening(std::string_view line, std::size_t k) {
  if (startsWith(line, k, kImageOpen)) return kImageOpen.size();
  if (!startsWith(line, k, kFormBracket)) return 0;
  static constexpr std::pair<std::string_view, char> kLinkChars[] = {
      {"\x83\x8A", '\xD8'}, {"\x83\x93", '\xDD'}, {"\x83\x4E", '\xB8'}};  // リ ン ク
  std::size_t j = k + kFormBracket.size();
  for (const auto& [full, half] : kLinkChars) {
    if (startsWith(line, j, full)) {
      j += full.size();
    } else if (j < line.size() && line[j] == half) {
      ++j;
    } else {
      return 0;
    }
  }
  return j - k;
}

struct Form {
  std::size_t start, opening, end;  // end: behind the closing bracket, or the line's end
};

// The forms of a line whose characters start at `chars`.
std::vector<Form> forms(std::string_view line, const std::vector<std::size_t>& chars) {
  std::vector<Form> found;
  const auto closing = [&](std::size_t from, std::string_view close) {
    for (std::size_t c = from; c < chars.size(); ++c) {
      if (startsWith(line, chars[c], close)) return chars[c] + close.size();
    }
    return line.size();
  };
  for (std::size_t c = 0; c < chars.size(); ++c) {
    const std::size_t k = chars[c];
    if (formOpening(line, k) != 0) {
      found.push_back({k, k, closing(c + 1, kFormClose)});
    } else if (startsWith(line, k, kRubyOpen)) {
      // The base: the characters before the opening back to a blank, and the blanks
      // between them and the opening.
      std::size_t b = c;
      while (b > 0 && isBlank(line[chars[b - 1]])) --b;
      while (b > 0 && !isBlank(line[chars[b - 1]])) --b;
      found.push_back({chars[b], k, closing(c + 1, kRubyClose)});
    }
  }
  return found;
}

bool isTableLine(std::string_view line) {
  std::size_t k = 0;
  while (k < line.size() && line[k] == '\t') ++k;
  return startsWith(line, k, kWhiteSquare);
}

// Takes the triggers out of the forms of the line [from, to) of `text`. One pass
// serves: a replacement only ever removes a form, and the forms that remain keep their
// extent, whose triggers the pass has taken out already.
void takeOutTriggers(std::string& text, std::size_t from, std::size_t to, unsigned classes) {
  const std::string_view line = std::string_view(text).substr(from, to - from);
  std::vector<std::size_t> chars;
  for (std::size_t k = 0; k < line.size(); k += strictCharLength(line, k)) chars.push_back(k);
  const bool table = isTableLine(line);
  std::string out(line);
  const auto put = [&](std::size_t k, std::string_view bytes) {
    out.replace(k, bytes.size(), bytes);
  };
  const std::vector<Form> found = forms(line, chars);
  for (const Form& form : found) {
    // Of two forms that overlap, the one that starts later loses its opening.
    const bool overlaps = std::any_of(found.begin(), found.end(), [&](const Form& other) {
      return &other != &form && other.start <= form.start && form.start < other.end &&
             (other.start < form.start || other.opening < form.opening);
    });
    if ((classes & kOverlappingForms) && overlaps) {
      put(form.opening, startsWith(line, form.opening, kRubyOpen) ? kFullParen : kFullBracket);
    }
    for (auto c = std::lower_bound(chars.begin(), chars.end(), form.start);
         c != chars.end() && *c < form.end; ++c) {
      const std::size_t k = *c;
      if ((classes & kQuoteInForm) && line[k] == '"') {
        put(k, "'");
      } else if ((classes & kCellsInForm) && table && line[k] == '\t') {
        put(k, " ");
      } else if ((classes & kDiamondInForm) && startsWith(line, k, kDiamond)) {
        put(k, kWhiteDiamond);
      }
    }
  }
  text.replace(from, out.size(), out);
}

}  // namespace

unsigned toleratedFaults() {
  const char* listed = std::getenv("TESVINDO_FUZZ_TOLERATE");
  if (listed == nullptr) return kToleratedByDefault;
  static constexpr std::pair<std::string_view, unsigned> kNames[] = {{"cells", kCellsInForm},
                                                                     {"quotes", kQuoteInForm},
                                                                     {"overlap", kOverlappingForms},
                                                                     {"diamond", kDiamondInForm},
                                                                     {"none", 0}};
  unsigned classes = 0;
  std::string_view rest = listed;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    bool known = false;
    for (const auto& [n, bit] : kNames) {
      if (n == name) {
        classes |= bit;
        known = true;
      }
    }
    if (!known) {
      std::fprintf(stderr,
                   "TESVINDO_FUZZ_TOLERATE: unknown class '%.*s' "
                   "(cells, quotes, overlap, diamond, none)\n",
                   static_cast<int>(name.size()), name.data());
      std::exit(2);
    }
  }
  return classes;
}

std::string withoutTriggers(std::string_view text, unsigned classes) {
  std::string out(text);
  for (std::size_t pos = 0; pos < out.size() && out[pos] != '\0';) {
    std::size_t end = pos;
    while (end < out.size() && !isLineBreak(out[end]) && out[end] != '\0') ++end;
    takeOutTriggers(out, pos, end, classes);
    pos = end;
    while (pos < out.size() && isLineBreak(out[pos])) ++pos;
  }
  return out;
}

}  // namespace tesvindo::fuzz
