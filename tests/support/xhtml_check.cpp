/*
 * Walks the markup once from left to right and returns the first fault as text, with a byte offset
 * where one applies. The main loop checks plain text and line breaks itself and hands each "<" to
 * readTag, which moves the shared position k past the tag. The stack of open element names is
 * shared too: start tags push, end tags must match the top, and what remains at the end was never
 * closed.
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

bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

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
  // An attribute needs a space and then a name character, so the " />" of a void element ends the
  // loop instead of being read as an attribute. End tags skip the loop and may hold none.
  while (!closing && k + 1 < s.size() && s[k] == ' ' && isNameChar(s[k + 1])) {
    ++k;
    readName(s, k);
    if (s.substr(k, 2) != "=\"") return at(k, "attribute without a quoted value");
    k += 2;
    const std::size_t end = s.find('"', k);
    if (end == std::string_view::npos) return at(k, "attribute value not closed");
    const std::string_view value = s.substr(k, end - k);
    // The main loop never sees bytes inside a tag, so its line break checks would miss a CR or LF
    // here.
    if (value.find_first_of("<>\r\n") != std::string_view::npos) {
      return at(k, "attribute value holds a tag or a line break");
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
  // Void and self-closed must agree: "<br>" fails as void but not self-closed, "<p />" the other
  // way round.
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

std::string xhtmlFault(std::string_view html) {
  // The min keeps the start offset from wrapping below zero when the output is a single byte.
  // Empty output passes.
  if (!html.empty() && html.substr(html.size() - std::min<std::size_t>(2, html.size())) != "\r\n") {
    return "output does not end in CR LF";
  }
  std::vector<std::string_view> open;
  for (std::size_t k = 0; k < html.size();) {
    const char c = html[k];
    if (c == '<') {
      if (std::string fault = readTag(html, k, open); !fault.empty()) return fault;
    } else if (c == '>') {
      return at(k, "'>' outside a tag");
    } else if (c == '\r' && html.substr(k, 2) != "\r\n") {
      return at(k, "lone CR");
    } else if (c == '\n' && (k == 0 || html[k - 1] != '\r')) {
      return at(k, "lone LF");
    } else {
      ++k;
    }
  }
  if (!open.empty()) return "element left open: " + std::string(open.back());
  return {};
}

}  // namespace tesvindo::test
