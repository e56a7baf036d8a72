/*
 * Replaces patterns in multi-byte text without matching inside a character, and builds messages on
 * that. The search itself sees only bytes, so replaceAllWithin checks each hit against the
 * character boundaries before using it. replaceAll is the same without a size limit, and the
 * fill-in functions rest on it. Values filled in by fillIn are escaped and need messageLines
 * afterwards to undo that; fillInPattern puts them in as they are.
 */
#include "base/replace.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/platform.h"

namespace tesvindo {
namespace {

// Leftmost occurrence of `pattern` in `text` at or after `from`, or npos.
std::size_t findBytes(std::string_view text, std::string_view pattern, std::size_t from) {
  // `from` must not exceed the text's size, or the subtraction wraps around. The caller moves it
  // at most to the end of a hit.
  if (pattern.size() > text.size() - from) return std::string_view::npos;
  const std::size_t hit = platform::findBytes(text.substr(from), pattern);
  return hit == std::string_view::npos ? hit : from + hit;
}

}  // namespace

bool replaceAllWithin(std::string_view text, std::string_view pattern, std::string_view replacement,
                      std::size_t maxBytes, std::string& out,
                      std::vector<std::size_t>* replacedAt) {
  // `out` is emptied first, so none of the views may point into it.
  out.clear();
  if (replacedAt != nullptr) replacedAt->clear();
  if (text.empty() || pattern.empty()) {
    out.assign(text);
    return out.size() <= maxBytes;
  }
  out.reserve(std::min(text.size(), maxBytes));
  std::size_t rest = 0;   // start of the remaining text; classification restarts here
  std::size_t known = 0;  // a boundary of the remaining text at or before the next candidate
  std::size_t from = 0;   // where the next candidate is looked for
  for (;;) {
    const std::size_t hit = findBytes(text, pattern, from);
    if (hit == std::string_view::npos) break;
    // In the bytes 83 5C 5C, a search for 5C hits offset 1, the trail byte of 83 5C. The search
    // resumes at 2, and that hit is replaced.
    if (!isCharBoundaryFrom(text, known, hit)) {
      // A trail byte: the byte after it starts the next character.
      from = known = hit + 1;
      continue;
    }
    // Tested before appending, so `out` stays within maxBytes here; on false it holds only the
    // part done so far.
    if (out.size() + (hit - rest) + replacement.size() > maxBytes) return false;
    out.append(text.substr(rest, hit - rest));
    out.append(replacement);
    if (replacedAt != nullptr) replacedAt->push_back(hit);
    // Goes on behind the match, so the replacement is not searched again: "aaa" with "aa" replaced
    // by "b" gives "ba".
    rest = known = from = hit + pattern.size();
  }
  if (out.size() + (text.size() - rest) > maxBytes) return false;
  out.append(text.substr(rest));
  return true;
}

std::string replaceAll(std::string_view text, std::string_view pattern,
                       std::string_view replacement) {
  std::string out;
  replaceAllWithin(text, pattern, replacement, std::string::npos, out);
  return out;
}

std::string fillInPattern(std::string_view text, std::string_view first) {
  return replaceAll(text, "%1%", first);
}

std::string fillInPattern(std::string_view text, std::string_view first, std::string_view second) {
  return replaceAll(replaceAll(text, "%1%", first), "%2%", second);
}

std::string fillIn(std::string_view text, std::string_view first) {
  return fillInPattern(text, messageValue(first));
}

std::string fillIn(std::string_view text, std::string_view first, std::string_view second) {
  return fillInPattern(text, messageValue(first), messageValue(second));
}

// Doubling keeps a path like C:\new whole: messageLines turns C:\\new back into C:\new, where a
// single backslash and the n would become a line break.
std::string messageValue(std::string_view value) { return replaceAll(value, "\\", "\\\\"); }

std::string messageLines(std::string_view message) {
  std::string lines;
  lines.reserve(message.size());
  for (std::size_t k = 0; k < message.size();) {
    const std::size_t length = strictCharLength(message, k);
    // A backslash byte inside a longer character is copied with it. One at the very end, or before
    // another character, stays as it is.
    if (length == 1 && message[k] == '\\' && k + 1 < message.size() &&
        (message[k + 1] == 'n' || message[k + 1] == '\\')) {
      lines += message[k + 1] == 'n' ? "\r\n" : "\\";
      k += 2;
      continue;
    }
    lines.append(message.substr(k, length));
    k += length;
  }
  return lines;
}

}  // namespace tesvindo
