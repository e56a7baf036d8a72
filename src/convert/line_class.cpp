/*
 * Counts the leading tabs, then takes group and item from the one table row whose marker stands
 * right behind them. A line without a marker keeps both names empty and all its text behind the
 * tabs as content.
 */
#include "convert/line_class.h"

#include "convert/markup_chars.h"

namespace tesvindo {
namespace {

using namespace markup;

struct MarkerClass {
  std::string_view marker, group, item;
};

constexpr MarkerClass kMarkers[] = {
    {kVerticalLine, "p", ""},    {kMiddleDot, "ul", "li"},      {kWhiteCircle, "dl", "dd"},
    {kBlackCircle, "dl", "dt"},  {kWhiteSquare, "table", "tr"}, {kCircledOne, "ol", "li"},
    {kBlackStar, "p", "strong"}, {kFullColon, "pre", "code"},
};

constexpr std::string_view kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};

}  // namespace

LineClass classifyLine(std::string_view line) {
  LineClass result;
  while (result.depth < line.size() && line[result.depth] == '\t') ++result.depth;
  std::string_view text = line.substr(result.depth);
  for (const MarkerClass& m : kMarkers) {
    if (!text.starts_with(m.marker)) continue;
    text.remove_prefix(m.marker.size());
    // A star behind one to six tabs is a heading without an item: two tabs pick kHeadings[1],
    // "h2". At depth 0, or at 7 and more, it takes the table's "p" and "strong".
    if (m.marker == kBlackStar && result.depth >= 1 && result.depth <= 6) {
      result.group = kHeadings[result.depth - 1];
    } else {
      result.group = m.group;
      result.item = m.item;
    }
    // Only a marked line can start with a tab here: one behind the marker is dropped.
    if (!text.empty() && text.front() == '\t') text.remove_prefix(1);
    break;
  }
  result.content = text;
  return result;
}

}  // namespace tesvindo
