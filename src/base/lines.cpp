#include "base/lines.h"

#include "base/replace.h"

namespace tesvindo {
namespace {

// Walks `text` by the line rules, handing every line to `take`.
template <typename Take>
void eachLine(std::string_view text, Take take) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\0') ++end;
    take(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    // A zero byte ends the text; what follows it is dropped.
    if (pos < text.size() && text[pos] == '\0') break;
  }
}

}  // namespace

LineList splitLines(std::string_view text) {
  LineList lines;
  eachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string normalizeLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  eachLine(text, [&](std::string_view line) {
    out.append(line);
    out.append("\r\n");
  });
  return out;
}

LineList fnSplitText(std::string_view text, std::string_view separator) {
  if (separator == "\r\n") return splitLines(text);
  return splitLines(replaceAll(text, separator, "\r\n"));
}

}  // namespace tesvindo
