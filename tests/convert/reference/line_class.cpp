/*
 * Splits a line by patterns into depth, marker and content, then looks up the elements for the
 * marker. One table feeds both the marker pattern and the lookup, so a marker the pattern matches
 * has its row there.
 */
#include "convert/reference/line_class.h"

#include "convert/reference/markup_chars.h"
#include "text/regexp.h"

namespace tesvindo::reference {
namespace {

using namespace markup;

// Group 1: the leading tabs; group 2: the rest. Matches every line.
constexpr std::string_view kDepthPattern = "^(\\t*)([^\\t].*|$)";
// Group 1: the text without one leading tab.
constexpr std::string_view kOneTabPattern = "^\\t?(.*|$)";

struct MarkerClass {
  std::string_view marker, group, item;
};

// In the order the marker pattern lists them.
constexpr MarkerClass kMarkers[] = {
    {kVerticalLine, "p", ""},    {kMiddleDot, "ul", "li"},      {kWhiteCircle, "dl", "dd"},
    {kBlackCircle, "dl", "dt"},  {kWhiteSquare, "table", "tr"}, {kCircledOne, "ol", "li"},
    {kBlackStar, "p", "strong"}, {kFullColon, "pre", "code"},
};

// Group sub-match k + 1 of the first match, case-sensitive, multi-line.
std::string group(std::string_view pattern, std::string_view text, int k) {
  return fnRegMatch(pattern, text, 0, k, true, false);
}

void setElements(LineClass& line, std::string_view marker) {
  // Two tabs and "★T" give group "h2" and no item; with no tab, or seven, the table's "p" and
  // "strong" apply.
  if (marker == kBlackStar && line.depth >= 1 && line.depth <= 6) {
    line.group = "h" + std::to_string(line.depth);
    return;
  }
  // An empty marker equals no row, so an unmarked line keeps both names empty.
  for (const MarkerClass& m : kMarkers) {
    if (m.marker == marker) {
      line.group = m.group;
      line.item = m.item;
      return;
    }
  }
}

}  // namespace

std::string makeMarkerPattern() {
  std::string alternatives;
  for (const MarkerClass& m : kMarkers) {
    if (!alternatives.empty()) alternatives += '|';
    alternatives += m.marker;
  }
  return "^(" + alternatives + ")(.*?)$";
}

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
