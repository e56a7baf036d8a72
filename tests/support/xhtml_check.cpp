/*
 * Scans converter output once from front to back and describes the first fault found, or returns
 * an empty string. xhtmlFault checks line ends and stray angle brackets itself and hands each tag
 * to readTag, which moves the position past it and keeps a stack of open elements. The stack's
 * names are views into the scanned text, so that text must outlive the scan. Which element may
 * stand inside which is not checked.
 */
#include "support/xhtml_check.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tesvindo::test {
namespace {

// Every element the converter writes.
constexpr std::array<std::string_view, 28> kElements = {
    "div", "p",  "ul", "ol", "li",  "dl",   "dt", "dd",     "table", "tr", "td", "th", "h1", "h2",
    "h3",  "h4", "h5", "h6", "pre", "code", "br", "strong", "ruby",  "rb", "rp", "rt", "a",  "img"};
constexpr std::array<std::string_view, 2> kVoidElements = {"br", "img"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// For tag and attribute names, lowercase only: "<DIV>" yields an empty name and is a fault. Names
// of references follow the wider isNameStart.
bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameStart(char c) { return isLetter(c) || c == '_' || c == ':'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// True when the "&" at k of an attribute value begins a reference as XML reads one:
// "&#" decimal digits ";", "&#x" hex digits ";", or "&" an ASCII name ";".
bool beginsReference(std::string_view v, std::size_t k) {
  // `first` marks where the digits or the name begin, so i > first demands at least one character.
  // In "&#x41;" first is 3 and i stops at 5, on the ';'. In "&#;" both are 2, so it is no
  // reference. Whether a named entity exists is not checked.
  std::size_t i = k + 1;
  std::size_t first = i;
  if (v.substr(i, 2) == "#x") {
    first = i += 2;
    while (i < v.size() && isHex(v[i])) ++i;
  } else if (v.substr(i, 1) == "#") {
    first = ++i;
    while (i < v.size() && isDigit(v[i])) ++i;
  } else if (i < v.size() && isNameStart(v[i])) {
    while (i < v.size() && (isNameStart(v[i]) || isDigit(v[i]) || v[i] == '.' || v[i] == '-')) {
      ++i;
    }
  }
  return i > first && i < v.size() && v[i] == ';';
}

// The first "&" of an attribute value that begins no reference, or npos.
std::size_t loneAmpersand(std::string_view v) {
  for (std::size_t k = v.find('&'); k != std::string_view::npos; k = v.find('&', k + 1)) {
    if (!beginsReference(v, k)) return k;
  }
  return std::string_view::npos;
}

// True when the "<" at k starts no tag the converter writes: each goes on with a
// lowercase letter or "/".
bool loneLessThan(std::string_view s, std::size_t k) {
  // A '<' at the very end of the text counts as lone.
  return k + 1 >= s.size() || !((s[k + 1] >= 'a' && s[k + 1] <= 'z') || s[k + 1] == '/');
}

// `what` must be null-terminated, as its data() is used as a C string; the callers pass literals.
std::string at(std::size_t k, std::string_view what) {
  return what.data() + std::string(" at byte ") + std::to_string(k);
}

// Reads a name at k; empty when there is none.
std::string_view readName(std::string_view s, std::size_t& k) {
  const std::size_t start = k;
  while (k < s.size() && isNameChar(s[k])) ++k;
  return s.substr(start, k - start);
}

// Reads the tag that starts with "<" at k, moving k behind it. Updates `open`.
std::string readTag(std::string_view s, std::size_t& k, std::vector<std::string_view>& open) {
  const std::size_t start = k++;
  const bool closing = k < s.size() && s[k] == '/';
  if (closing) ++k;
  const std::string_view name = readName(s, k);
  if (name.empty()) return at(start, "'<' that starts no tag");
  if (!listed(kElements, name)) return at(start, "unknown element");
  // Takes attributes written as one space, a name and a double-quoted value. The " />" of a void
  // element ends the loop, because '/' is no name character.
  while (!closing && k + 1 < s.size() && s[k] == ' ' && isNameChar(s[k + 1])) {
    ++k;
    readName(s, k);
    if (s.substr(k, 2) != "=\"") return at(k, "attribute without a quoted value");
    k += 2;
    const std::size_t end = s.find('"', k);
    if (end == std::string_view::npos) return at(k, "attribute value not closed");
    const std::string_view value = s.substr(k, end - k);
    if (value.find_first_of("<>\r\n") != std::string_view::npos) {
      return at(k, "attribute value holds a tag or a line break");
    }
    if (const std::size_t amp = loneAmpersand(value); amp != std::string_view::npos) {
      // k is still the start of the value here, so k + amp is the position in the whole text.
      return at(k + amp, "'&' that begins no reference in an attribute value");
    }
    k = end + 1;
  }
  const bool selfClosing = !closing && s.substr(k, 3) == " />";
  if (selfClosing) {
    k += 3;
  } else if (k < s.size() && s[k] == '>') {
    ++k;
  } else {
    return at(k, "tag not closed by '>'");
  }
  const bool isVoid = listed(kVoidElements, name);
  // Void elements must be written "<br />": "<br>" fails here, and "<br/>" already failed above
  // for want of the space.
  if (isVoid != selfClosing || (closing && isVoid)) {
    return at(start, "void element not self-closed, or other element self-closed");
  }
  if (selfClosing) return {};
  if (!closing) {
    open.push_back(name);
  } else if (open.empty() || open.back() != name) {
    return at(start, "end tag does not close the innermost open element");
  } else {
    open.pop_back();
  }
  return {};
}

}  // namespace

std::string xhtmlFault(std::string_view html, BetweenTags between) {
  // Empty output passes. The min keeps the subtraction from wrapping on a text of one byte.
  if (!html.empty() && html.substr(html.size() - std::min<std::size_t>(2, html.size())) != "\r\n") {
    return "output does not end in CR LF";
  }
  std::vector<std::string_view> open;
  for (std::size_t k = 0; k < html.size();) {
    const char c = html[k];
    // This must come before the general '<' case, since readTag would report such a character as a
    // fault.
    if (c == '<' && between == BetweenTags::TextAndLoneLessThan && loneLessThan(html, k)) {
      ++k;
    } else if (c == '<') {
      if (std::string fault = readTag(html, k, open); !fault.empty()) return fault;
    } else if (c == '>') {
      return at(k, "'>' outside a tag");
    } else if (c == '\r' && html.substr(k, 2) != "\r\n") {
      // A CR that has its LF falls through to the last branch, and the LF then finds the CR before
      // it.
      return at(k, "lone CR");
    } else if (c == '\n' && (k == 0 || html[k - 1] != '\r')) {
      return at(k, "lone LF");
    } else {
      ++k;
    }
  }
  // Names the innermost element still open.
  if (!open.empty()) return "element left open: " + std::string(open.back());
  return {};
}

}  // namespace tesvindo::test
