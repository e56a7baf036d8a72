#pragma once
// Classification of one markup line by its leading tabs and its line marker.

#include <cstddef>
#include <string>
#include <string_view>

namespace tesvindo::reference {

// What one line is and what it writes.
struct LineClass {
  std::size_t depth = 0;  // leading tab bytes, without upper limit
  std::string group;      // group element ("p", "ul", "h1", ...), empty for none
  std::string item;       // item element ("li", "tr", "code", ...), empty for none
  std::string content;    // text behind the marker and one tab
};

// The marker pattern '^(｜|・|○|●|□|①|★|：)(.*?)$'.
std::string makeMarkerPattern();

// Classifies a line that holds no line break. `markerPattern` is makeMarkerPattern().
// The content is not yet cell-converted or escaped.
LineClass classifyLine(std::string_view line, std::string_view markerPattern);

}  // namespace tesvindo::reference
