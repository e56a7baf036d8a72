#include "convert/reference/ja2xhtml.h"

#include <initializer_list>
#include <utility>

#include "base/lines.h"
#include "convert/reference/cells.h"
#include "convert/reference/inline_markup.h"
#include "convert/reference/line_class.h"

namespace tesvindo::reference {
namespace {

// Output of one conversion and the state the next line is compared with.
class Writer {
 public:
  // Closes and opens group elements and depth divisions for `line`, then writes it.
  // A group element is closed before the divisions change and opened after them.
  void write(LineClass line) {
    // Every paragraph line ends in a line break, also an empty one.
    if (line.group == "p") line.content += "<br />";
    const bool changed = line.group != open_ || line.depth != prevDepth_;
    if (changed) closeGroup();
    for (std::size_t d = line.depth; d < prevDepth_; ++d) emit({"</div>"});
    for (std::size_t n = prevDepth_ + 1; n <= line.depth; ++n) {
      emit({"<div class=\"d", std::to_string(n), "\">"});
    }
    if (changed && !line.group.empty()) {
      emit({"<", line.group, ">"});
      open_ = line.group;
    }
    if (!line.content.empty() && line.item.empty()) emit({line.content});
    if (!line.content.empty() && !line.item.empty()) {
      emit({"<", line.item, ">", line.content, "</", line.item, ">"});
    }
    prevDepth_ = line.depth;
  }

  // Closes the open group element and every division.
  std::string finish() {
    closeGroup();
    for (; prevDepth_ > 0; --prevDepth_) emit({"</div>"});
    return std::move(out_);
  }

 private:
  void closeGroup() {
    if (!open_.empty()) emit({"</", open_, ">"});
    open_.clear();
  }

  // Appends one output line, ended by CR LF.
  void emit(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) out_ += part;
    out_ += "\r\n";
  }

  std::string out_;
  std::string open_;           // group element whose start tag is written and not closed
  std::size_t prevDepth_ = 0;  // depth of the line before
};

}  // namespace

std::string referenceConvText(std::string_view text) {
  const std::string markerPattern = makeMarkerPattern();
  Writer writer;
  for (const std::string& raw : fnSplitText(text, "\r\n")) {
    LineClass line = classifyLine(raw, markerPattern);
    // The inline pass reads each line's content, or each cell, between the tags around it.
    if (line.item == "tr") {
      line.content = convCells(line.content, inlineMarkup);
    } else if (line.item == "code") {
      line.content = inlineMarkup(escapeCode(line.content));
    } else {
      line.content = inlineMarkup(line.content);
    }
    writer.write(std::move(line));
  }
  return writer.finish();
}

}  // namespace tesvindo::reference
