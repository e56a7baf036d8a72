#include "convert/ja2xhtml.h"

#include <charconv>
#include <exception>
#include <system_error>
#include <thread>

#include "base/large_text.h"
#include "base/lines.h"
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

// The output of one conversion, written straight onto the end of a text, and the state
// the next line is compared with.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  // Goes on after `before`, the class of the line before the first one written.
  Writer(std::string& out, const LineClass& before)
      : out_(out), open_(before.group), prevDepth_(before.depth) {}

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
    if (!line.item.empty()) out_.append("<").append(line.item).append(">");
    // The inline pass reads the content where it stands, between the tags written around
    // it, and no form reaches into the paragraph's line break, as each ends with a
    // closing bracket.
    if (line.item == "tr") {
      writeCells(line.content, inlined);
    } else if (line.item == "code" && inlined) {
      // Room at once, so that a line of megabytes is not moved while it is escaped.
      aside_.clear();
      reserveLargeText(aside_, line.content.size() + line.content.size() / 4);
      appendEscapedCode(aside_, line.content);
      appendInline(out_, aside_, marks, inline_);
    } else if (line.item == "code") {
      appendEscapedCode(out_, line.content);
    } else if (inlined) {
      appendInline(out_, line.content, marks, inline_);
    } else {
      out_.append(line.content);
    }
    if (paragraph) out_ += "<br />";
    if (!line.item.empty()) out_.append("</").append(line.item).append(">");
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

  // The cells of a table line; the inline pass reads each cell on its own, so that no
  // form crosses from one cell into the next.
  void writeCells(std::string_view content, bool inlined) {
    std::size_t pos = 0;
    do {
      const TableCell cell = nextCell(content, pos, aside_);
      out_.append(cell.start);
      if (inlined) {
        appendInline(out_, cell.text, marksOf(cell.text), inline_);
      } else {
        out_.append(cell.text);
      }
      out_.append(cell.end);
    } while (pos != std::string_view::npos);
  }

  void openDivision(std::size_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out_.append("<div class=\"d").append(digits, end).append("\">\r\n");
  }

  std::string& out_;
  std::string_view open_;      // group element whose start tag is written and not closed
  std::size_t prevDepth_ = 0;  // depth of the line before
  std::string aside_;          // a code line escaped, or a cell rewritten, for the inline pass
  InlineScratch inline_;
};

// Converts the lines of `text` onto `out`, going on from `before` when given, and
// closes what is open at the end when `last`.
void convertLines(std::string& out, std::string_view text, const LineClass* before, bool last) {
  Writer writer = before != nullptr ? Writer(out, *before) : Writer(out);
  forEachMarkedLine(text, [&](std::string_view line, const LineMarks& marks) {
    writer.write(classifyLine(line), marks);
  });
  if (last) writer.finish();
}

// Where the second half of `text` starts: the first line start behind its middle.
// npos when there is none, or when the text holds a zero byte (which ends it).
std::size_t secondHalf(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::string_view::npos;
  const std::size_t start = afterLineBreak(text, lineEndAt(text, text.size() / 2));
  return start < text.size() ? start : std::string_view::npos;
}

// The line that ends at the line break or breaks before `start`, a line start.
std::string_view lineBefore(std::string_view text, std::size_t start) {
  std::size_t end = start - 1;
  if (text[end] == '\n' && end > 0 && text[end - 1] == '\r') --end;
  const std::size_t begin = lineStartAt(text, end);
  return text.substr(begin, end - begin);
}

}  // namespace

void appendConvText(std::string& out, std::string_view text, std::size_t after,
                    std::size_t splitFrom) {
  reserveLargeText(out, out.size() + roomFor(text) + after);
  const std::size_t half = text.size() >= splitFrom ? secondHalf(text) : std::string_view::npos;
  if (half == std::string_view::npos) {
    convertLines(out, text, nullptr, true);
    return;
  }
  const std::string_view tail = text.substr(half);
  const LineClass before = classifyLine(lineBefore(text, half));
  std::string second;
  std::exception_ptr failure;
  std::thread worker;
  try {
    worker = std::thread([&] {
      try {
        reserveLargeText(second, roomFor(tail));
        convertLines(second, tail, &before, true);
      } catch (...) {
        failure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: one converts it all.
    convertLines(out, text, nullptr, true);
    return;
  }
  {
    // The worker is joined however the first half ends.
    struct Join {
      std::thread& thread;
      ~Join() { thread.join(); }
    } join{worker};
    convertLines(out, text.substr(0, half), nullptr, false);
  }
  if (failure) std::rethrow_exception(failure);
  out.append(second);
}

std::string fnConvText(std::string_view text) {
  std::string out;
  appendConvText(out, text);
  return out;
}

}  // namespace tesvindo
