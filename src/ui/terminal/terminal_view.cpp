#include "ui/terminal/terminal_view.h"

#include <string_view>

#include "ui/display_text.h"

namespace tesvindo {
namespace {

constexpr std::string_view kClearLine = "\r\x1b[K";
constexpr std::string_view kLitLamp = "\x1b[38;2;255;196;44m\xE2\x97\x8F\x1b[0m";  // amber ●
constexpr std::string_view kDarkLamp = "\x1b[2m\xE2\x97\x8B\x1b[0m";               // dim ○

}  // namespace

std::string TerminalView::lampBar(const FormModel& form) const {
  std::string bar = "  [";
  for (auto colour : form.lamps()) bar += colour == kLampLit ? kLitLamp : kDarkLamp;
  return bar + "]";
}

void TerminalView::processMessages(FormModel& form) {
  const std::string& memo = form.memo();
  if (shown_ > memo.size()) shown_ = 0;  // the memo was emptied
  const std::string added = fnDisplayText(std::string_view(memo).substr(shown_));
  shown_ = memo.size();
  if (!interactive_) {
    std::fwrite(added.data(), 1, added.size(), out_);
    std::fflush(out_);
    return;
  }
  // Rewrite the unfinished line, then the new text, then the bar behind it.
  std::string screen(kClearLine);
  screen += line_ + added;
  const std::string shownLine = line_ + added;
  const auto lastBreak = shownLine.rfind('\n');
  line_ = lastBreak == std::string::npos ? shownLine : shownLine.substr(lastBreak + 1);
  screen += lampBar(form);
  std::fwrite(screen.data(), 1, screen.size(), out_);
  std::fflush(out_);
}

void TerminalView::finish() {
  if (!interactive_) return;
  std::string screen(kClearLine);
  screen += line_;
  if (!line_.empty()) screen += '\n';
  std::fwrite(screen.data(), 1, screen.size(), out_);
  std::fflush(out_);
}

}  // namespace tesvindo
