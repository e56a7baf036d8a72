#include "convert/ja2xhtml.h"

#include <charconv>

#include "base/large_text.h"
#include "convert/cells.h"
#include "convert/inline_markup.h"
#include "convert/line_class.h"
#include "convert/line_scan.h"
#include "convert/markup_chars.h"

namespace tesvindo {
namespace {

// Room for the conversion of `text`: converted markup is about twice its input, a
// little more with many short lines, and every ruby or bracket form adds its tags and
// repeats a field. An estimate: the bytes of "〔" and "【" are counted wherever they are.
std::size_t roomFor(std::string_view text) {
  using namespace markup;
  std::size_t forms = 0;
  for (std::size_t k = text.find(kRubyOpen[0]); k != std::string_view::npos && k + 1 < text.size();
       k = text.find(kRubyOpen[0], k + 2)) {
    if (text[k + 1] == kRubyOpen[1] || text[k + 1] == kFormOpen[1]) ++forms;
  }
  return text.size() * 2 + text.size() / 2 + forms * 64 + 4096;
}

// Bytes that the item tags and the paragraph's line break add to a line's content.
constexpr std::size_t kLineTags = 32;

// The output of one conversion, written straight onto the end of a text, and the state
// the next line is compared with.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  // Closes and opens group elements and depth divisions for `line`, then writes it.
  // A group element is closed before the divisions change and opened after them.
  void write(const LineClass& line, const LineMarks& marks) {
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
    const bool inlined = marks.kana || marks.ruby || marks.image || marks.link || marks.diamond;
    if (line.item.empty()) {
      // No tag stands around the content, and no form reaches into the paragraph's line
      // break, as each ends with a closing bracket: the inline pass reads the content
      // where it stands.
      if (inlined) {
        appendInline(out_, line.content, marks, inline_);
      } else {
        out_.append(line.content);
      }
      if (paragraph) out_ += "<br />";
      out_ += "\r\n";
      return;
    }
    // A line that the inline pass may change is written aside for it, any other
    // straight into the output.
    std::string& to = inlined ? inline_.a : out_;
    if (inlined) {
      to.clear();
      reserveLargeText(to, line.content.size() + kLineTags);
    }
    to.append("<").append(line.item).append(">");
    if (line.item == "tr") {
      appendCells(to, line.content, cells_);
    } else if (line.item == "code") {
      appendEscapedCode(to, line.content);
    } else {
      to.append(line.content);
    }
    if (paragraph) to += "<br />";
    to.append("</").append(line.item).append(">");
    if (inlined) appendInline(out_, inline_.a, marks, inline_);
    out_ += "\r\n";
  }

  // Closes the open group element and every division.
  void finish() {
    closeGroup();
    for (; prevDepth_ > 0; --prevDepth_) out_ += "</div>\r\n";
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

  std::string& out_;
  std::string_view open_;      // group element whose start tag is written and not closed
  std::size_t prevDepth_ = 0;  // depth of the line before
  std::string cells_;          // working space of the cell conversion
  InlineScratch inline_;
};

}  // namespace

void appendConvText(std::string& out, std::string_view text, std::size_t after) {
  reserveLargeText(out, out.size() + roomFor(text) + after);
  Writer writer(out);
  forEachMarkedLine(text, [&](std::string_view line, const LineMarks& marks) {
    writer.write(classifyLine(line), marks);
  });
  writer.finish();
}

std::string fnConvText(std::string_view text) {
  std::string out;
  appendConvText(out, text);
  return out;
}

}  // namespace tesvindo
