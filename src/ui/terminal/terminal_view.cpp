/*
 * Copies the memo to the output as it grows, with shown_ marking how much has been written. When
 * interactive, the last row holds the memo's unfinished line with the lamp bar behind it, so a
 * write first clears that row and then puts line_ back. Otherwise only the added text goes out and
 * line_ stays empty.
 */
#include "ui/terminal/terminal_view.h"

#include <string_view>

#include "base/replace.h"
#include "ui/display_text.h"

namespace tesvindo {
namespace {

constexpr std::string_view kClearLine = "\r\x1b[K";
constexpr std::string_view kLitLamp = "\x1b[38;2;255;196;44m\xE2\x97\x8F\x1b[0m";  // amber ●
constexpr std::string_view kDarkLamp = "\x1b[2m\xE2\x97\x8B\x1b[0m";               // dim ○
constexpr std::string_view kPlainLitLamp = "\xE2\x97\x8F";                         // ●
constexpr std::string_view kPlainDarkLamp = "\xE2\x97\x8B";                        // ○

// Writes `text` at once: the lamp bar and the messages must show while the batch runs.
void put(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

std::string TerminalView::lampBar(const FormModel& form) const {
  std::string bar = "  [";
  for (auto colour : form.lamps()) {
    if (style_.colour) {
      // Any colour other than kLampLit counts as dark.
      bar += colour == kLampLit ? kLitLamp : kDarkLamp;
    } else {
      bar += colour == kLampLit ? kPlainLitLamp : kPlainDarkLamp;
    }
  }
  return bar + "]";
}

void TerminalView::processMessages(FormModel& form) {
  const std::string& memo = form.shownMemo();
  if (shown_ > memo.size()) shown_ = 0;  // the memo was emptied
  const std::string added = memo.substr(shown_);
  shown_ = memo.size();
  if (!interactive_) {
    put(out_, added);
    return;
  }
  // Rewrite the unfinished line, then the new text, then the bar behind it.
  std::string screen(kClearLine);
  screen += line_ + added;
  // With line_ "ab" and "c\nd" added, the row is rewritten as "abc", "d" starts the next row with
  // the bar behind it, and line_ becomes "d".
  const std::string shownLine = line_ + added;
  const auto lastBreak = shownLine.rfind('\n');
  line_ = lastBreak == std::string::npos ? shownLine : shownLine.substr(lastBreak + 1);
  screen += lampBar(form);
  put(out_, screen);
}

void TerminalView::warned(std::string_view message, std::string_view placed) {
  if (style_.repeatOnStderr) put(stderr, std::string(placed.empty() ? message : placed));
}

void TerminalView::failed(std::string_view message, std::string_view placed) {
  if (style_.repeatOnStderr) put(stderr, std::string(placed.empty() ? message : placed));
}

void TerminalView::writeLines(const FormModel* form, const std::string& lines) {
  std::string screen;
  if (interactive_) screen = std::string(kClearLine);
  screen += lines;
  if (interactive_) {
    // The clear above erased the unfinished line, so it is written again below `lines`, which must
    // end in a line break or the two would run together.
    screen += line_;
    if (form) screen += lampBar(*form);
  }
  put(out_, screen);
}

void TerminalView::finish() {
  if (interactive_) {
    std::string screen(kClearLine);
    screen += line_;
    // Later output then starts on a new row; line_ is emptied so that a later writeLines does not
    // print it again.
    if (!line_.empty()) screen += '\n';
    line_.clear();
    put(out_, screen);
  }
}

}  // namespace tesvindo
