#pragma once
// The Win32 front end of the form model: shows TfrmMorvane, handles the pending window
// messages inside each progress report (a PeekMessage loop), and runs the closing
// countdown on a Win32 timer.

#include <memory>

#include "ui/window_front.h"
#include "ui/window_win32/tfrm_morvane.h"

namespace tesvindo {

class WindowView : public WindowFront {
 public:
  explicit WindowView(FormModel& form);
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Creates the window on first use and shows it.
  void show(FormModel& form) override;
  // Paints the window, then sleeps without handling messages.
  void pause(int ms) override;

  // The window; null before show(), when it could not be made, and once it is closed.
  TfrmMorvane* window() { return window_ && window_->created() ? window_.get() : nullptr; }

 private:
  bool hasWindow() const override { return window_ && window_->created(); }
  void showModel(const FormModel& form) override { window_->showModel(form); }
  void showMemoLine(const FormModel& form, std::size_t shown) override {
    window_->showMemoLine(form, shown);
  }
  void startTimer(int ms) override { window_->startTimer(ms); }
  void stopTimer() override;
  void drawNow() override { ::UpdateWindow(window_->handle()); }
  void handlePending() override;
  void waitForClose() override;
  void closeWindow() override { window_->destroy(); }

  void dispatch(MSG& message);

  std::unique_ptr<TfrmMorvane> window_;
};

}  // namespace tesvindo
