#pragma once
// The FLTK front end of the form model: shows TfrmMorvane, lets FLTK handle pending
// events inside each progress report, and runs the closing countdown on an FLTK timer.

#include <memory>

#include "ui/window/tfrm_morvane.h"
#include "ui/window_front.h"

namespace tesvindo {

class WindowView : public WindowFront {
 public:
  explicit WindowView(FormModel& form);
  ~WindowView() override;
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Creates the window on first use and shows it, centred on the screen.
  void show(FormModel& form) override;
  // Puts the window on screen, then waits without handling events.
  void pause(int ms) override;

  // The window; null before show().
  TfrmMorvane* window() { return window_.get(); }

 private:
  bool hasWindow() const override { return window_ != nullptr; }
  void showModel(const FormModel& form) override { window_->showModel(form); }
  void showMemoLine(const FormModel& form, std::size_t shown) override {
    window_->showMemoLine(form, shown);
  }
  void startTimer(int ms) override;
  void stopTimer() override;
  void drawNow() override;
  void handlePending() override;
  void waitForClose() override;
  void closeWindow() override;

  static void onTimer(void* view);
  static void onWindowClose(Fl_Widget* widget, void* view);
  void fitOuterSize();

  std::unique_ptr<TfrmMorvane> window_;
  double interval_ = 0;  // the timer's, in seconds
  bool outerSizeFitted_ = false;
};

}  // namespace tesvindo
