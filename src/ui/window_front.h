#pragma once
// What every window front end does alike, whatever its toolkit: when to let the toolkit
// handle pending events, when the countdown's timer starts, when a close request is
// granted, and the run of the batch in the window. Each toolkit's view supplies the
// drawing, the timer and the event handling.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/morvane.h"
#include "ui/form_model.h"

namespace tesvindo {

class WindowFront : public FormView {
 public:
  explicit WindowFront(FormModel& form) : form_(form) {}

  // Shows the model, starts the countdown's timer the first time the model asks for it
  // (later requests restart the count, not the rhythm), then lets the toolkit handle
  // what is pending; inside that handling or a tick it only draws, never nests.
  void processMessages(FormModel& form) override;

  // The batch is over: from now on a close request closes the window at once. The memo
  // shows the line memoLineAfterBatch() names at its top instead of its end.
  void batchEnded();
  // Handles events until the window closes; returns at once when a close was asked for
  // during the batch.
  void run();

 protected:
  // One tick of the countdown's timer; closes the window when the count has run out.
  void tick();
  // The user or the countdown asks the window to close: granted once the batch is
  // over; during the batch it is noted, and the program ends after the batch.
  void close();

  // The toolkit's part.
  virtual bool hasWindow() const = 0;  // the window exists
  virtual void showModel(const FormModel& form) = 0;
  // Scrolls the memo so that the line that begins at `shown` (an offset in
  // form.shownMemo()) is its top line.
  virtual void showMemoLine(const FormModel& form, std::size_t shown) = 0;
  virtual void startTimer(int ms) = 0;  // calls tick() every `ms` milliseconds
  virtual void stopTimer() = 0;
  virtual void drawNow() = 0;        // draws what changed, handling nothing
  virtual void handlePending() = 0;  // handles every pending event, then returns
  virtual void waitForClose() = 0;   // handles events until the window is closed
  virtual void closeWindow() = 0;

 private:
  FormModel& form_;
  bool batchRunning_ = true;
  bool handling_ = false;  // inside handlePending() or a tick
  bool timerRunning_ = false;
};

// Where the memo's top line begins in form.shownMemo() once a batch is over: the first
// failure's line when a file failed, else the memo's first line (the first file's start,
// or the refusal), so that a long batch shows how it began rather than its last file.
std::size_t memoLineAfterBatch(const FormModel& form);

// Runs the batch over `arguments` (sbMain) in the window of `view`, with `alert`
// showing alerts meanwhile, then keeps the window until it closes. Returns the exit
// status.
int runInWindow(FormModel& form, WindowFront& view, std::function<void(std::string_view)> alert,
                const std::vector<std::string>& arguments, const RunOptions& options);

}  // namespace tesvindo
