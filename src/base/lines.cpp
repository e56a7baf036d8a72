#include "base/lines.h"

#include "base/large_text.h"
#include "base/replace.h"

namespace tesvindo {
LineList splitLines(std::string_view text) {
  LineList lines;
  forEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string normalizeLines(std::string_view text) {
  std::string out;
  reserveLargeText(out, text.size() + 2);
  forEachLine(text, [&](std::string_view line) {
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
