// What every window front end does alike: when events are handled, when the countdown's
// timer starts, when a close request is granted. A fake toolkit records what it is
// asked to do; the "user" acts while events are handled.

#include "ui/window_front.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "support/lamps.h"
#include "support/sjis.h"

namespace tesvindo::test {
namespace {

class FakeFront : public WindowFront {
 public:
  using WindowFront::WindowFront;

  void show(FormModel&) override { shown = true; }
  void pause(int) override {}

  // The timer fires once; the user asks the window to close.
  void fireTick() { tick(); }
  void askClose() { close(); }

  std::function<void()> whilePending;  // what happens at the next handling of events
  bool shown = false;
  bool closed = false;
  bool failureShown = false;
  int timerStarts = 0;
  int timerMs = 0;
  bool timerStopped = false;
  int handlings = 0;
  int draws = 0;
  int ticksWaited = 0;  // ticks fired while waiting for the close

 private:
  bool hasWindow() const override { return shown && !closed; }
  void showModel(const FormModel&) override {}
  void showFirstFailure(const FormModel&) override { failureShown = true; }
  void startTimer(int ms) override {
    ++timerStarts;
    timerMs = ms;
  }
  void stopTimer() override { timerStopped = true; }
  void drawNow() override { ++draws; }
  void handlePending() override {
    ++handlings;
    if (whilePending) std::exchange(whilePending, nullptr)();
  }
  void waitForClose() override {
    // A second a tick, until the window closes (or far too long).
    while (!closed && ticksWaited < 100) {
      ++ticksWaited;
      tick();
    }
  }
  void closeWindow() override { closed = true; }
};

class WindowFrontTest : public ::testing::Test {
 protected:
  WindowFrontTest() {
    form.setView(&front);
    form.sbInitForm();
  }
  ~WindowFrontTest() override { form.setView(nullptr); }
  FormModel form;
  FakeFront front{form};
};

TEST_F(WindowFrontTest, CountdownStartsOnceThenClosesTheWindowOnTheTenthTickAfterTheBatch) {
  form.sbProgress(10, "");
  form.sbProgress(10, "");  // restarts the count, not the timer
  EXPECT_EQ(front.timerStarts, 1);
  EXPECT_EQ(front.timerMs, 1000);
  EXPECT_EQ(front.handlings, 2);
  front.batchEnded();
  front.run();
  EXPECT_TRUE(front.closed);
  EXPECT_EQ(front.ticksWaited, 10);
  EXPECT_TRUE(front.timerStopped);
  EXPECT_EQ(utf8(form.caption()), u8s(u8"0秒後、この画面を閉じる(&C)"));
}

TEST_F(WindowFrontTest, CloseDuringTheBatchWaitsForItsEndAndThenEndsTheProgram) {
  for (const bool byCountdown : {false, true}) {
    SCOPED_TRACE(byCountdown ? "the countdown ran out" : "the user closed the window");
    FormModel model;
    FakeFront view(model);
    model.setView(&view);
    model.sbInitForm();
    if (byCountdown) {
      model.sbProgress(10, "");  // the first file ended
      for (int i = 0; i < 10; ++i) view.fireTick();
    } else {
      view.whilePending = [&view] { view.askClose(); };
      model.sbProgress(3, "");
    }
    EXPECT_TRUE(model.closeRequested());
    EXPECT_FALSE(view.closed) << "the batch goes on";
    model.sbProgress(10, "");  // the next file runs to its end
    EXPECT_EQ(litLamps(model), 10);
    view.batchEnded();
    view.run();
    EXPECT_EQ(view.ticksWaited, 0) << "no waiting after the batch";
    model.setView(nullptr);
  }
}

TEST_F(WindowFrontTest, TickWhileEventsAreHandledDrawsWithoutHandlingThemAgain) {
  front.whilePending = [this] { front.fireTick(); };
  form.sbProgress(10, "");
  EXPECT_EQ(front.handlings, 1);
  EXPECT_EQ(front.draws, 1);
  EXPECT_EQ(form.countdown(), 9);
  // A tick of the waiting loop draws too, and nests no handling.
  front.batchEnded();
  front.run();
  EXPECT_EQ(front.handlings, 1);
  EXPECT_EQ(front.draws, 10);
}

TEST_F(WindowFrontTest, BatchEndShowsTheFirstFailure) {
  front.batchEnded();
  EXPECT_TRUE(front.failureShown);
}

TEST(WindowFrontRun, RefusedBatchShowsItsMessageClosesAfterTheCountdownAndExitsWith2) {
  FormModel form;
  FakeFront front(form);
  const int status = runInWindow(form, front, nullptr, {}, {});
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(front.shown);
  EXPECT_EQ(utf8(form.memo()), u8s(u8"アイコンに定義ファイルをドラッグして下さい。\r\n"));
  EXPECT_TRUE(front.closed);
  EXPECT_EQ(front.ticksWaited, 10);
}

}  // namespace
}  // namespace tesvindo::test
