#include "convert/reference/line_class.h"

#include "convert/reference/sjis.h"
#include "text/regexp.h"

namespace tesvindo::reference {
namespace {

// Group 1: the leading tabs; group 2: the rest. Matches every line.
constexpr std::string_view kDepthPattern = "^(\\t*)([^\\t].*|$)";
// Group 1: the text without one leading tab.
constexpr std::string_view kOneTabPattern = "^\\t?(.*|$)";

// Group sub-match k + 1 of the first match, case-sensitive, multi-line.
std::string group(std::string_view pattern, std::string_view text, int k) {
  return fnRegMatch(pattern, text, 0, k, true, false);
}

// The group and item elements that `marker` (empty for none) gives a line at its depth.
void setElements(LineClass& line, const std::string& marker) {
  const auto is = [&](std::u8string_view sign) { return marker == sjis(sign); };
  if (is(u8"★")) {
    const bool heading = line.depth >= 1 && line.depth <= 6;
    line.group = heading ? "h" + std::to_string(line.depth) : "p";
    line.item = heading ? "" : "strong";
  } else if (is(u8"｜")) {
    line.group = "p";
  } else if (is(u8"・") || is(u8"①")) {
    line.group = is(u8"・") ? "ul" : "ol";
    line.item = "li";
  } else if (is(u8"○") || is(u8"●")) {
    line.group = "dl";
    line.item = is(u8"○") ? "dd" : "dt";
  } else if (is(u8"□")) {
    line.group = "table";
    line.item = "tr";
  } else if (is(u8"：")) {
    line.group = "pre";
    line.item = "code";
  }
}

}  // namespace

std::string makeMarkerPattern() { return sjis(u8"^(｜|・|○|●|□|①|★|：)(.*?)$"); }

LineClass classifyLine(std::string_view line, std::string_view markerPattern) {
  LineClass result;
  result.depth = group(kDepthPattern, line, 0).size();
  const std::string rest = group(kDepthPattern, line, 1);
  const std::string marker = group(markerPattern, rest, 0);
  const std::string text = marker.empty() ? rest : group(markerPattern, rest, 1);
  // Only text behind a marker can still begin with a tab, since the depth group takes every
  // leading one.
  result.content = group(kOneTabPattern, text, 0);
  // Must follow the depth assignment, which decides between heading and table row.
  setElements(result, marker);
  return result;
}

}  // namespace tesvindo::reference
