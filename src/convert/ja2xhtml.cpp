#include "convert/ja2xhtml.h"

#include <charconv>

#include "base/lines.h"
#include "convert/cells.h"
#include "convert/inline_markup.h"
#include "convert/line_class.h"

namespace tesvindo {
namespace {

// The output of one conversion, written straight into one text, and the state the
// next line is compared with.
class Writer {
 public:
  explicit Writer(std::size_t inputSize) {
    // Converted markup is about twice its input, a little more with many short lines:
    // room for that keeps the output from being moved while it grows. Lines of ruby
    // forms make four times their input and grow the room as they need.
    out_.reserve(inputSize * 2 + inputSize / 2 + 4096);
  }

  // Closes and opens group elements and depth divisions for `line`, then writes it.
  // A group element is closed before the divisions change and opened after them.
  void write(const LineClass& line) {
    const bool changed = line.group != open_ || line.depth != prevDepth_;
    if (changed) closeGroup();
    for (std::size_t d = line.depth; d < prevDepth_; ++d) out_ += "</div>\r\n";
    for (std::size_t n = prevDepth_ + 1; n <= line.depth; ++n) openDivision(n);
    if (changed && !line.group.empty()) {
      tagLine("<", line.group);
      open_ = line.group;
    }
    prevDepth_ = line.depth;
    // Every paragraph line ends in a line break, also an empty one, and every table
    // line has a cell.
    const bool paragraph = line.group == "p";
    if (line.content.empty() && !paragraph && line.item != "tr") return;
    const std::size_t start = out_.size();
    if (!line.item.empty()) out_.append("<").append(line.item).append(">");
    if (line.item == "tr") {
      appendCells(out_, line.content, cells_);
    } else if (line.item == "code") {
      appendEscapedCode(out_, line.content);
    } else {
      out_.append(line.content);
    }
    if (paragraph) out_ += "<br />";
    if (!line.item.empty()) out_.append("</").append(line.item).append(">");
    inlineMarkup(out_, start, inline_);
    out_ += "\r\n";
  }

  // Closes the open group element and every division.
  std::string finish() {
    closeGroup();
    for (; prevDepth_ > 0; --prevDepth_) out_ += "</div>\r\n";
    return std::move(out_);
  }

 private:
  void closeGroup() {
    if (!open_.empty()) tagLine("</", open_);
    open_ = {};
  }

  // Appends the line opening + element + ">".
  void tagLine(std::string_view opening, std::string_view element) {
    out_.append(opening).append(element).append(">\r\n");
  }

  void openDivision(std::size_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out_.append("<div class=\"d").append(digits, end).append("\">\r\n");
  }

  std::string out_;
  std::string_view open_;      // group element whose start tag is written and not closed
  std::size_t prevDepth_ = 0;  // depth of the line before
  std::string cells_;          // working space of the cell conversion
  InlineScratch inline_;
};

}  // namespace

std::string fnConvText(std::string_view text) {
  Writer writer(text.size());
  forEachLine(text, [&](std::string_view line) { writer.write(classifyLine(line)); });
  return writer.finish();
}

}  // namespace tesvindo
