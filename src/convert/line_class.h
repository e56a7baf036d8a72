#pragma once
// Classification of one markup line by its leading tabs and its line marker.

#include <cstddef>
#include <string_view>

namespace tesvindo {

// What one line is and what it writes. The views point into static texts and into
// the classified line.
struct LineClass {
  std::size_t depth = 0;     // leading tab bytes, without upper limit
  std::string_view group;    // group element ("p", "ul", "h1", ...), empty for none
  std::string_view item;     // item element ("li", "tr", "code", ...), empty for none
  std::string_view content;  // text behind the marker and one tab
};

// Classifies a line that holds no line break: the leading tabs give the depth, one of
// "｜・○●□①★：" right behind them the elements, and the content is the rest without
// one leading tab. The content is not yet cell-converted or escaped.
LineClass classifyLine(std::string_view line);

}  // namespace tesvindo
