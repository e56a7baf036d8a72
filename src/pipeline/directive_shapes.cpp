#include "pipeline/directive_shapes.h"

#include <algorithm>

#include "base/bytes.h"
#include "pipeline/directive_syntax.h"

namespace tesvindo {
namespace {

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Reads the inside of "{: … :}" into `shape`; false when it is no shape.
bool readInside(std::string_view inside, DirectiveShape& shape) {
  inside = trim(inside);
  std::size_t k = 0;
  std::string word;
  bool blankAfterWord = false;
  while (k < inside.size() && (isWordByte(inside[k]) || isBlank(inside[k]))) {
    if (isBlank(inside[k])) {
      blankAfterWord = true;
    } else {
      if (blankAfterWord) shape.blanked = true;  // a blank inside the word
      word += inside[k];
    }
    ++k;
  }
  if (word.empty()) return false;
  if (k == inside.size()) {
    // A lone word: "{: end :}". Blanks inside make two words, no shape.
    if (shape.blanked) return false;
    shape.word = std::move(word);
    return true;
  }
  if (inside[k] != '(' || inside.back() != ')') return false;
  if (blankAfterWord) shape.blanked = true;  // blanks before "("
  shape.parenthesised = true;
  shape.writtenHead = std::string(inside.substr(0, k + 1));
  shape.word = std::move(word);
  shape.argument = std::string(inside.substr(k + 1, inside.size() - k - 2));
  return true;
}

}  // namespace

std::vector<DirectiveShape> directiveShapesOn(std::string_view line) {
  std::vector<DirectiveShape> found;
  if (line.find(kOpening) == std::string_view::npos) return found;  // most lines: no walk
  for (std::size_t k = 0; k < line.size();) {
    if (line.compare(k, kOpening.size(), kOpening) != 0) {
      k += std::max<std::size_t>(1, charLength(line, k));
      continue;
    }
    const std::size_t close = line.find(kClosing, k + kOpening.size());
    if (close == std::string_view::npos) break;
    // A directive in the argument of another ("{: begin-define-export({: loop(…) :}…) :}")
    // is a shape of its own; the outer one is not, as its first ":}" is the inner one's.
    const std::size_t inner = line.find(kOpening, k + kOpening.size());
    if (inner != std::string_view::npos && inner < close) {
      k = inner;
      continue;
    }
    DirectiveShape shape;
    if (readInside(line.substr(k + kOpening.size(), close - k - kOpening.size()), shape)) {
      shape.begin = k;
      shape.end = close + kClosing.size();
      found.push_back(std::move(shape));
    }
    k = close + kClosing.size();
  }
  return found;
}

bool isKeyword(std::string_view word) {
  return std::find(kKeywords.begin(), kKeywords.end(), word) != kKeywords.end();
}

bool isUnknownBlockWord(std::string_view word) { return isBlockWord(word) && !isKeyword(word); }

bool isBlockWord(std::string_view word) {
  return word.substr(0, 6) == "begin-" || word == "end" || word.substr(0, 4) == "end-";
}

}  // namespace tesvindo
