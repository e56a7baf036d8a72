#include "ui/window/window_view.h"

#include <FL/Fl.H>

#include <chrono>
#include <thread>

namespace tesvindo {

WindowView::WindowView(FormModel& form) : WindowFront(form) {}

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

void WindowView::pause(int ms) {
  Fl::flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void WindowView::startTimer(int ms) {
  interval_ = ms / 1000.0;
  Fl::add_timeout(interval_, onTimer, this);
}

void WindowView::stopTimer() { Fl::remove_timeout(onTimer, this); }

void WindowView::drawNow() { Fl::flush(); }

void WindowView::handlePending() {
  Fl::check();
  fitOuterSize();
}

void WindowView::waitForClose() {
  while (window_->shown()) Fl::wait();
}

void WindowView::closeWindow() { window_->hide(); }

void WindowView::onTimer(void* data) {
  auto* view = static_cast<WindowView*>(data);
  Fl::repeat_timeout(view->interval_, onTimer, data);
  view->tick();
}

void WindowView::onWindowClose(Fl_Widget*, void* data) {
  // FLTK closes windows on Escape; this window closes only by its button or the countdown.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  static_cast<WindowView*>(data)->close();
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
