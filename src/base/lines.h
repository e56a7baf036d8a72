#pragma once
// The line rules every load, save and split goes through.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

using LineList = std::vector<std::string>;

// Offset of the first CR, LF or zero byte at or after `pos`; text.size() when none.
std::size_t lineEndAt(std::string_view text, std::size_t pos);

// The offset behind the line break that starts at `pos` (CR LF, a lone CR or a lone
// LF); `pos` itself when none starts there.
inline std::size_t afterLineBreak(std::string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return pos;
}

// The start of the line in which `pos` lies, looking back no further than `floor`.
inline std::size_t lineStartAt(std::string_view text, std::size_t pos, std::size_t floor = 0) {
  while (pos > floor && text[pos - 1] != '\r' && text[pos - 1] != '\n') --pos;
  return pos;
}

// Hands every line of `text` to `take`, as a view into `text`, by the rules of
// splitLines.
template <typename Take>
void forEachLine(std::string_view text, Take take) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = lineEndAt(text, pos);
    take(text.substr(pos, end - pos));
    pos = afterLineBreak(text, end);
    // A zero byte ends the text; what follows it is dropped.
    if (pos < text.size() && text[pos] == '\0') break;
  }
}

// Hands `take` the lines of forEachLine(text) that hold `needle` (which holds no CR, LF
// or zero byte), in order, as views into `text`. The lines between are passed over
// at the speed of a search for `needle`, not looked at one by one.
template <typename Take>
void forEachLineHolding(std::string_view text, std::string_view needle, Take take) {
  // A zero byte ends the text.
  text = text.substr(0, text.find('\0'));
  std::size_t pos = 0;  // a line start
  for (std::size_t hit; (hit = text.find(needle, pos)) != std::string_view::npos;) {
    const std::size_t start = lineStartAt(text, hit, pos);
    const std::size_t end = lineEndAt(text, hit);
    take(text.substr(start, end - start));
    pos = afterLineBreak(text, end);
  }
}

// The lines of forEachLineHolding(text, needle), in order.
std::vector<std::string_view> linesHolding(std::string_view text, std::string_view needle);

// The line of forEachLine(text) after `line` (a line of it, as a view into `text`);
// nothing when `line` is the last.
std::optional<std::string_view> lineAfter(std::string_view text, std::string_view line);

// The index of the line that holds each offset asked for, the offsets asked for in
// increasing order: each is counted on from the one before.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}

  // 0-based index, by the rules of forEachLine, of the line in which `offset` lies.
  std::size_t lineOf(std::size_t offset);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;  // the start of line line_
  std::size_t line_ = 0;
};

// Splits at CR LF, a lone CR or a lone LF; a zero byte ends the text; a final line
// break adds no empty line; an empty text gives no lines.
LineList splitLines(std::string_view text);

// The lines of splitLines(text), each followed by CR LF (the last one included):
// the text as every load and save writes it.
std::string normalizeLines(std::string_view text);

// A text of megabytes is looked at in parts of about this many bytes, at once on up to
// as many threads as the machine runs.
inline constexpr std::size_t kLinePartBytes = std::size_t{1} << 20;

// True when normalizeLines(text) == text. A text of several parts of `partBytes` is
// looked at on threadsFor(parts, maxThreads) threads.
bool linesNormal(std::string_view text, std::size_t partBytes = kLinePartBytes,
                 std::size_t maxThreads = 0);

// Where `parts` parts of `text` start: at 0, then behind the first line feed after each
// of `parts` equal shares; fewer where the text holds no further line feed (none ends
// the text).
std::vector<std::size_t> partsAtLineFeeds(std::string_view text, std::size_t parts);

// Splits `text` into lines at `separator` (CR LF: by the line rules alone; otherwise
// each separator becomes a line break first, so line breaks also split).
LineList fnSplitText(std::string_view text, std::string_view separator);

}  // namespace tesvindo
