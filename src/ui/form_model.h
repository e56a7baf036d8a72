#pragma once
// The progress window as a model free of any window toolkit: ten lamps, the status
// memo, the close check box and the countdown. The window and the terminal are two
// views of it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/progress.h"

namespace tesvindo {

// Colours in the platform's notation: lowest byte red, then green, then blue.
inline constexpr std::uint32_t kLampLit = 2934015;    // 0x2CC4FF: amber, RGB 255,196,44
inline constexpr std::uint32_t kLampDark = 16777215;  // 0xFFFFFF: white
inline constexpr std::uint32_t kLampPen = 26367;      // 0x0066FF: orange, RGB 255,102,0
inline constexpr int kLampCount = 10;
inline constexpr int kCountdownSeconds = 10;
inline constexpr int kTimerIntervalMs = 1000;

class FormModel;

// What a front end does for the model.
class FormView {
 public:
  virtual ~FormView() = default;
  // The window is created and shown.
  virtual void show(FormModel& form) = 0;
  // Lets the platform handle what is pending: repaint, clicks, timer ticks, a close request.
  virtual void processMessages(FormModel& form) = 0;
  // Waits `ms` milliseconds without handling anything.
  virtual void pause(int ms) = 0;
  // The file being run wrote the export file `path` (as shown: UTF-8).
  virtual void exported(std::string_view /*path*/) {}
  // The file being run left the export file `path` as it was (as shown: UTF-8).
  virtual void unchanged(std::string_view /*path*/) {}
  // A message of the file being run cited a line of the log at `logPath` (as shown).
  virtual void logCited(std::string_view /*logPath*/) {}
  // The batch driver has reported the end of one file.
  virtual void fileEnded(FormModel& /*form*/) {}
  // A warning was just appended to the memo (as shown: UTF-8, LF line breaks).
  // `placed`: the lines "FILE:LINE: warning: TEXT" of where it points, each ending in LF;
  // empty when it points at no line.
  virtual void warned(std::string_view /*message*/, std::string_view /*placed*/) {}
  // A failure message of a file was just appended to the memo (as shown); `placed` as
  // for warned, with "error:".
  virtual void failed(std::string_view /*message*/, std::string_view /*placed*/) {}
};

class FormModel : public Progress {
 public:
  // The view that draws this model; none draws nothing.
  void setView(FormView* view) { view_ = view; }

  // Start-up: timer stopped, caption set, memo emptied, window shown.
  void sbInitForm();

  // Appends the message ("\n" becoming CR LF), lights `stage` lamps when stage >= 0,
  // (re)starts the countdown when stage > 9, then lets the view process messages.
  void sbProgress(int stage, std::string_view message) override;

  void fileExported(std::string_view path) override;
  void fileUnchanged(std::string_view path) override;
  void failed(std::string_view message) override { failedAt(message, {}); }
  void warned(std::string_view message) override;
  void failedAt(std::string_view message, const std::vector<Diagnostic>& at) override;
  void warnedAt(std::string_view message, const Diagnostic& at) override;
  void logCited(std::string_view logPath) override;
  void carrying(const CarryTable* table) override { carried_ = table; }
  // The batch driver has reported the end of one file.
  void fileEnded() {
    if (view_) view_->fileEnded(*this);
  }

  // Waits without handling window messages (the view decides how long, if at all).
  void pause(int ms) {
    if (view_) view_->pause(ms);
  }

  // One tick of the countdown timer. True when the window is to close now.
  bool timEventsTimer();

  // The user ticks or clears the close check box.
  void setCloseTicked(bool ticked) { closeTicked_ = ticked; }
  // The window was asked to close (by the user or the countdown).
  void requestClose() { closeRequested_ = true; }

  const std::array<std::uint32_t, kLampCount>& lamps() const { return lamps_; }
  const std::string& memo() const { return memo_; }  // Shift-JIS, CR LF breaks
  // The memo as it shows (UTF-8, LF breaks), each message as its run's characters.
  const std::string& shownMemo() const { return shownMemo_; }
  // Offset in the memo of the line on which the first failure message (failed())
  // begins; npos when no file has failed.
  std::size_t firstFailureLine() const { return firstFailureLine_; }
  // The same line's offset in shownMemo().
  std::size_t firstFailureShown() const { return firstFailureShown_; }
  const std::string& caption() const { return caption_; }  // Shift-JIS
  bool closeTicked() const { return closeTicked_; }
  int timerInterval() const { return timerInterval_; }  // milliseconds; 0 is stopped
  int countdown() const { return countdown_; }          // the timer's tag
  bool closeRequested() const { return closeRequested_; }

 private:
  // A text of the run in progress as it shows.
  std::string shown(std::string_view sjis) const;
  // "FILE:LINE: warning: TEXT" (or "error:") as it shows, with its line break.
  std::string placedLine(const Diagnostic& d) const;

  FormView* view_ = nullptr;
  const CarryTable* carried_ = nullptr;
  std::array<std::uint32_t, kLampCount> lamps_{kLampDark, kLampDark, kLampDark, kLampDark,
                                               kLampDark, kLampDark, kLampDark, kLampDark,
                                               kLampDark, kLampDark};
  std::string memo_;
  std::string shownMemo_;
  std::size_t firstFailureLine_ = std::string::npos;
  std::size_t firstFailureShown_ = std::string::npos;
  std::string caption_;
  bool closeTicked_ = true;
  int timerInterval_ = 0;
  int countdown_ = 0;
  bool closeRequested_ = false;
};

// The program's one form model.
FormModel& fnGetForm();

}  // namespace tesvindo
