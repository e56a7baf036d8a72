/*
 * Keeps one window and handles its messages only when asked: show makes it, handlePending empties
 * the queue between steps, and waitForClose blocks until the window goes or a quit arrives.
 */
#include "ui/window_win32/window_view.h"

namespace tesvindo {

WindowView::WindowView(FormModel& form) : WindowFront(form) {}

void WindowView::show(FormModel& form) {
  if (!window_) {
    window_ = std::make_unique<TfrmMorvane>(
        form, TfrmMorvane::Events{[this] { close(); }, [this] { tick(); }});
  }
  // A window that failed or was closed is not made again, because window_ stays set.
  if (!hasWindow()) return;
  window_->showModel(form);
  window_->show();
}

void WindowView::pause(int ms) {
  if (hasWindow()) ::UpdateWindow(window_->handle());
  ::Sleep(static_cast<DWORD>(ms));
}

void WindowView::stopTimer() {
  if (hasWindow()) window_->stopTimer();
}

void WindowView::handlePending() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Reposting must be followed by the return, or the loop would fetch the same quit forever.
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));  // left for waitForClose
      return;
    }
    dispatch(message);
  }
}

void WindowView::waitForClose() {
  MSG message;
  while (hasWindow() && ::GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
}

void WindowView::dispatch(MSG& message) {
  // The dialog manager gives the check box its keyboard accelerator (Alt+C) and the
  // controls their Tab order.
  if (hasWindow() && ::IsDialogMessageW(window_->handle(), &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

}  // namespace tesvindo
