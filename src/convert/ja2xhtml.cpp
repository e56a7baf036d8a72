#include "convert/ja2xhtml.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

#include "base/char_blocks.h"
#include "base/large_text.h"
#include "base/lines.h"
#include "base/threads.h"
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
  const auto lead = static_cast<unsigned char>(kRubyOpen[0]);
  std::size_t forms = 0;
  for (std::size_t at = 0; at < text.size(); at += kBlockBytes) {
    const ByteBlock block(text, at);
    const unsigned char after = byteAt(text, at + kBlockBytes);
    const std::uint64_t opens = followedBy(block, static_cast<unsigned char>(kRubyOpen[1]), after) |
                                followedBy(block, static_cast<unsigned char>(kFormOpen[1]), after);
    forms += static_cast<std::size_t>(__builtin_popcountll(block.equal(lead) & opens));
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

// Where the parts of `text` start: the first line start behind each of `parts` equal
// shares of it, the first part at 0. One part when the text holds a zero byte (which
// ends it).
std::vector<std::size_t> partStarts(std::string_view text, std::size_t parts) {
  std::vector<std::size_t> starts{0};
  if (parts < 2 || text.find('\0') != std::string_view::npos) return starts;
  for (std::size_t k = 1; k < parts; ++k) {
    const std::size_t share = std::max(starts.back(), text.size() / parts * k);
    const std::size_t start = afterLineBreak(text, lineEndAt(text, share));
    if (start >= text.size()) break;
    starts.push_back(start);
  }
  return starts;
}

// The line that ends at the line break or breaks before `start`, a line start.
std::string_view lineBefore(std::string_view text, std::size_t start) {
  std::size_t end = start - 1;
  if (text[end] == '\n' && end > 0 && text[end - 1] == '\r') --end;
  const std::size_t begin = lineStartAt(text, end);
  return text.substr(begin, end - begin);
}

// One part of a text cut at line starts, converted on its own: it goes on from the
// class of the line before it, and the last part closes what is open.
struct Part {
  std::string_view text;
  LineClass before;
  bool first = false, last = false;
  std::size_t room = 0;  // roomFor(text)
  std::string out;       // when converted apart from the whole
  std::exception_ptr failure;
  std::atomic<bool> done{false};

  // Converts the part onto the end of `to`.
  void convert(std::string& to) {
    try {
      convertLines(to, text, first ? nullptr : &before, last);
    } catch (...) {
      failure = std::current_exception();
    }
  }
};

// The parts of one conversion, claimed in order by the threads that convert them. The
// first is the collector's: it converts the parts no thread has claimed yet straight
// onto the output and copies the others there, in order, as they are done, so most
// of the copying happens while the last parts are still being converted. The room
// for the output is counted first, part by part, by every thread there is.
class PartQueue {
 public:
  PartQueue(std::string_view text, const std::vector<std::size_t>& starts) : parts_(starts.size()) {
    for (std::size_t k = 0; k < parts_.size(); ++k) {
      const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
      parts_[k].text = text.substr(starts[k], end - starts[k]);
      if (k > 0) parts_[k].before = classifyLine(lineBefore(text, starts[k]));
      parts_[k].first = k == 0;
      parts_[k].last = k + 1 == parts_.size();
    }
  }

  // A worker: counts the room of the parts no one has claimed, then converts the
  // parts no one has claimed, each into a text of its own, until none is left.
  void work() {
    countRooms();
    for (std::size_t k = next_.fetch_add(1); k < parts_.size(); k = next_.fetch_add(1)) {
      Part& part = parts_[k];
      try {
        reserveLargeText(part.out, roomFor(part.text));
      } catch (...) {
        part.failure = std::current_exception();
      }
      if (!part.failure) part.convert(part.out);
      part.done.store(true, std::memory_order_release);
      wake();
    }
  }

  // The collector: appends the parts to `out`, made room for them and `after` more
  // bytes, in order. The first failure is rethrown once the workers are joined; after
  // it no part is claimed.
  std::exception_ptr collect(std::string& out, std::size_t after) {
    countRooms();
    waitFor([this] { return roomsDone_.load() == parts_.size(); });
    std::size_t room = out.size() + after;
    for (const Part& part : parts_) room += part.room;
    try {
      reserveLargeText(out, room);
    } catch (...) {
      next_.store(parts_.size());
      return std::current_exception();
    }
    for (Part& part : parts_) {
      std::size_t unclaimed = static_cast<std::size_t>(&part - parts_.data());
      if (next_.compare_exchange_strong(unclaimed, unclaimed + 1)) {
        part.convert(out);
      } else {
        waitFor([&part] { return part.done.load(std::memory_order_acquire); });
        if (!part.failure) out.append(part.out);
        std::string().swap(part.out);
      }
      if (part.failure) {
        next_.store(parts_.size());
        return part.failure;
      }
    }
    return nullptr;
  }

 private:
  void countRooms() {
    for (std::size_t k = nextRoom_.fetch_add(1); k < parts_.size(); k = nextRoom_.fetch_add(1)) {
      parts_[k].room = roomFor(parts_[k].text);
      if (roomsDone_.fetch_add(1) + 1 == parts_.size()) wake();
    }
  }

  // The collector waits through a mutex and a condition variable rather than the waits
  // on atomics, which lose wake-ups in some builds of the C++ library (MinGW's), where
  // the collector then waited for ever. A state changes before wake() takes the mutex,
  // so a waiter that found it unchanged under the mutex is waiting when woken.
  void wake() {
    { const std::lock_guard<std::mutex> lock(mutex_); }
    changed_.notify_all();
  }
  template <class Ready>
  void waitFor(const Ready& ready) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, ready);
  }

  std::vector<Part> parts_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> nextRoom_{0};
  std::atomic<std::size_t> roomsDone_{0};
};

}  // namespace

std::size_t convParts(std::size_t bytes, std::size_t partBytes) {
  return std::max<std::size_t>(1, bytes / partBytes);
}

void appendConvText(std::string& out, std::string_view text, std::size_t after,
                    std::size_t partBytes, std::size_t maxThreads) {
  const std::vector<std::size_t> starts = partStarts(text, convParts(text.size(), partBytes));
  const std::size_t threads = threadsFor(starts.size(), maxThreads);
  if (threads < 2) {
    reserveLargeText(out, out.size() + roomFor(text) + after);
    convertLines(out, text, nullptr, true);
    return;
  }
  // A line writes what it writes by the line before it alone, so the parts converted
  // apart and joined in order are the conversion of the whole.
  PartQueue queue(text, starts);
  std::exception_ptr failure;
  alongside(
      threads, [&queue] { queue.work(); }, [&] { failure = queue.collect(out, after); });
  if (failure) std::rethrow_exception(failure);
}

std::string fnConvText(std::string_view text) {
  std::string out;
  appendConvText(out, text);
  return out;
}

}  // namespace tesvindo
