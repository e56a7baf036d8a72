/*
 * Progress reports and timer ticks share one flag, handling_, so event handling never nests. While
 * batchRunning_ is set, close() merely records the request in the form. runInWindow() clears that
 * flag through batchEnded(), then run() waits unless a close was already recorded.
 */
#include "ui/window_front.h"

#include <utility>

#include "base/alert.h"
#include "ui/batch.h"

namespace tesvindo {

void WindowFront::processMessages(FormModel& form) {
  if (!hasWindow()) return;
  showModel(form);
  if (form.timerInterval() > 0 && !timerRunning_) {
    timerRunning_ = true;
    startTimer(form.timerInterval());
  }
  if (handling_) {
    drawNow();
    return;
  }
  handling_ = true;
  handlePending();
  handling_ = false;
}

void WindowFront::batchEnded() {
  batchRunning_ = false;
  if (hasWindow()) showMemoLine(form_, memoLineAfterBatch(form_));
}

void WindowFront::run() {
  if (!hasWindow() || form_.closeRequested()) return;
  waitForClose();
}

void WindowFront::tick() {
  // A tick may arrive inside handlePending(), with handling_ already true; restoring the old value
  // instead of false keeps the rest of that handling guarded.
  const bool wasHandling = std::exchange(handling_, true);
  const bool closeNow = form_.timEventsTimer();
  handling_ = wasHandling;
  if (closeNow) close();
}

void WindowFront::close() {
  form_.requestClose();
  if (batchRunning_) return;
  timerRunning_ = false;
  stopTimer();
  if (hasWindow()) closeWindow();
}

std::size_t memoLineAfterBatch(const FormModel& form) {
  // sbInitForm emptied the memo, so the batch's own lines begin at 0.
  return form.firstFailureShown() == std::string::npos ? 0 : form.firstFailureShown();
}

int runInWindow(FormModel& form, WindowFront& view, std::function<void(std::string_view)> alert,
                const std::vector<std::string>& arguments, const RunOptions& options) {
  form.setView(&view);
  setAlertHandler(std::move(alert));
  const BatchOutcome outcome = sbMain(form, arguments, options);
  // Must precede run(): with batchRunning_ still set, close() would return before closeWindow()
  // and the wait would go on.
  view.batchEnded();
  view.run();
  form.setView(nullptr);
  setAlertHandler({});
  return exitStatus(outcome);
}

}  // namespace tesvindo
