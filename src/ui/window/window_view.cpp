#include "ui/window/window_view.h"

#include <FL/Fl.H>

#include <chrono>
#include <thread>

namespace tesvindo {

WindowView::WindowView(FormModel& form) : form_(form) {}

WindowView::~WindowView() { Fl::remove_timeout(onTimer, this); }

void WindowView::show(FormModel& form) {
  if (!window_) {
    window_ = std::make_unique<TfrmMorvane>(form);
    window_->callback(onWindowClose, this);
  }
  int x, y, w, h;
  Fl::screen_work_area(x, y, w, h);
  window_->position(x + (w - window_->w()) / 2, y + (h - window_->h()) / 2);
  window_->showModel(form);
  window_->show();
}

void WindowView::processMessages(FormModel& form) {
  if (!window_) return;
  window_->showModel(form);
  if (form.timerInterval() > 0) startTimer();
  if (handling_) {
    // A timer tick inside this very handling: draw the new state, no nested event loop.
    Fl::flush();
    return;
  }
  handling_ = true;
  Fl::check();
  handling_ = false;
  fitOuterSize();
}

void WindowView::pause(int ms) {
  Fl::flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WindowView::batchEnded() {
  batchRunning_ = false;
  if (window_) window_->showFirstFailure(form_);
}

void WindowView::run() {
  if (!window_ || form_.closeRequested()) return;
  while (window_->shown()) Fl::wait();
}

void WindowView::startTimer() {
  if (timerRunning_) return;  // already ticking: the count restarts, the rhythm does not
  timerRunning_ = true;
  Fl::add_timeout(form_.timerInterval() / 1000.0, onTimer, this);
}

void WindowView::onTimer(void* data) {
  auto* view = static_cast<WindowView*>(data);
  Fl::repeat_timeout(view->form_.timerInterval() / 1000.0, onTimer, data);
  if (view->form_.timEventsTimer()) view->close();
}

void WindowView::onWindowClose(Fl_Widget*, void* data) {
  // FLTK closes windows on Escape; this window closes only by its button or the countdown.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  static_cast<WindowView*>(data)->close();
}

void WindowView::close() {
  form_.requestClose();
  if (batchRunning_) return;  // the batch goes on to its end; the program ends after it
  Fl::remove_timeout(onTimer, this);
  timerRunning_ = false;
  window_->hide();
}

void WindowView::fitOuterSize() {
  // The start-up size counts the window manager's frame, known only once the window
  // is framed; without a frame the client area is the whole window.
  if (outerSizeFitted_ || !window_->shown()) return;
  const int frameW = window_->decorated_w() - window_->w();
  const int frameH = window_->decorated_h() - window_->h();
  if (frameW <= 0 && frameH <= 0) return;
  outerSizeFitted_ = true;
  if (window_->w() != kFormWidth || window_->h() != kFormHeight) return;  // the user resized it
  window_->resize(window_->x() + frameW / 2, window_->y() + frameH / 2, kFormWidth - frameW,
                  kFormHeight - frameH);
}

}  // namespace tesvindo
