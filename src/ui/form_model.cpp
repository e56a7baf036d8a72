/*
 * Holds the progress state and tells the attached view about each change; without a view the state
 * is still kept. Messages funnel through sbProgress, which appends each to two parallel memos, one
 * in the run's Shift-JIS and one already converted for display. Failures and warnings go there
 * first, and only then reach the view's own callbacks.
 */
#include "ui/form_model.h"

#include <algorithm>

#include "base/replace.h"
#include "ui/display_text.h"
#include "ui/texts.h"

namespace tesvindo {

void FormModel::sbInitForm() {
  timerInterval_ = 0;
  caption_ = std::string(kCaptionClose);
  memo_.clear();
  shownMemo_.clear();
  firstFailureLine_ = std::string::npos;
  firstFailureShown_ = std::string::npos;
  if (view_) view_->show(*this);
}

// The offsets must be taken before sbProgress appends the message. They differ because line breaks
// and characters differ in length: after "a\r\nb" the line starts at 3, in the shown "a\nb" at 2.
void FormModel::failedAt(std::string_view message, const std::vector<Diagnostic>& at) {
  if (firstFailureLine_ == std::string::npos) {
    // The message goes on the memo's last line, after what that line holds.
    const std::size_t lastBreak = memo_.rfind('\n');
    firstFailureLine_ = lastBreak == std::string::npos ? 0 : lastBreak + 1;
    const std::size_t lastShownBreak = shownMemo_.rfind('\n');
    firstFailureShown_ = lastShownBreak == std::string::npos ? 0 : lastShownBreak + 1;
  }
  sbProgress(kStageFailed, message);
  std::string placed;
  for (const auto& d : at) placed += placedLine(d);
  if (view_) view_->failed(shown(messageLines(message)), placed);
}

void FormModel::sbProgress(int stage, std::string_view message) {
  if (!message.empty()) {
    const std::string added = messageLines(message);
    memo_ += added;
    // Converted now, while carried_ is the table of the run that sent the message.
    shownMemo_ += shown(added);
  }
  if (stage >= 0) {
    // Stage 3 lights lamps 0 to 2, stage 0 darkens them all; a negative stage skips this.
    for (int i = 0; i < kLampCount; ++i) lamps_[i] = i < stage ? kLampLit : kLampDark;
  }
  if (stage > 9) {
    countdown_ = kCountdownSeconds;
    timerInterval_ = kTimerIntervalMs;
  }
  if (view_) view_->processMessages(*this);
}

void FormModel::fileExported(std::string_view path) {
  if (view_) view_->exported(displayPath(path));
}

void FormModel::fileUnchanged(std::string_view path) {
  if (view_) view_->unchanged(displayPath(path));
}

void FormModel::logCited(std::string_view logPath) {
  if (view_) view_->logCited(displayPath(logPath));
}

void FormModel::warned(std::string_view message) {
  sbProgress(kStageFailed, message);
  if (view_) view_->warned(shown(messageLines(message)), {});
}

void FormModel::warnedAt(std::string_view message, const Diagnostic& at) {
  sbProgress(kStageFailed, message);
  if (view_) view_->warned(shown(messageLines(message)), at.line > 0 ? placedLine(at) : "");
}

std::string FormModel::placedLine(const Diagnostic& d) const {
  return shown(d.file) + ":" + std::to_string(d.line) + (d.error ? ": error: " : ": warning: ") +
         shown(d.text) + "\n";
}

std::string FormModel::shown(std::string_view sjis) const { return displayText(sjis, carried_); }

bool FormModel::timEventsTimer() {
  // While unticked the count stands still and resumes where it stopped. From 10, the tenth counted
  // tick returns true.
  if (!closeTicked_) return false;
  countdown_ = std::max(countdown_ - 1, 0);
  caption_ = fillIn(kCaptionCountdown, std::to_string(countdown_));
  if (view_) view_->processMessages(*this);
  if (countdown_ < 1) {
    closeRequested_ = true;
    return true;
  }
  return false;
}

FormModel& fnGetForm() {
  static FormModel form;
  return form;
}

}  // namespace tesvindo
