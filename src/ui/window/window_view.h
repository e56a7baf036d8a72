#pragma once
// The window front end of the form model: shows TfrmMorvane, lets FLTK handle pending
// events inside each progress report, and runs the closing countdown on an FLTK timer.

#include <memory>

#include "ui/form_model.h"
#include "ui/window/tfrm_morvane.h"

namespace tesvindo {

class WindowView : public FormView {
 public:
  explicit WindowView(FormModel& form);
  ~WindowView() override;
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Creates the window on first use and shows it, centred on the screen.
  void show(FormModel& form) override;
  // Shows the model, starts the countdown's timer when the model asks for it, then
  // lets FLTK handle what is pending (once: never from inside its own handling).
  void processMessages(FormModel& form) override;
  // Puts the window on screen, then waits without handling events.
  void pause(int ms) override;

  // The batch is over: from now on a close request closes the window at once. When a
  // file failed, the memo shows the first failure instead of its end.
  void batchEnded();
  // Handles events until the window closes; returns at once when a close was asked for
  // during the batch.
  void run();

  // The window; null before show().
  TfrmMorvane* window() { return window_.get(); }

 private:
  static void onTimer(void* view);
  static void onWindowClose(Fl_Widget* widget, void* view);
  void startTimer();
  void close();
  void fitOuterSize();

  FormModel& form_;
  std::unique_ptr<TfrmMorvane> window_;
  bool batchRunning_ = true;
  bool handling_ = false;  // inside Fl::check() of a progress report
  bool timerRunning_ = false;
  bool outerSizeFitted_ = false;
};

}  // namespace tesvindo
