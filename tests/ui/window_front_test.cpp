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
#include "support/temp_dir.h"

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
  std::size_t memoLineShown = std::string::npos;  // where the memo's top line begins
  int timerStarts = 0;
  int timerMs = 0;
  bool timerStopped = false;
  int handlings = 0;
  int draws = 0;
  int ticksWaited = 0;  // ticks fired while waiting for the close

 private:
  bool hasWindow() const override { return shown && !closed; }
  void showModel(const FormModel&) override {}
  void showMemoLine(const FormModel&, std::size_t shown) override { memoLineShown = shown; }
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

TEST_F(WindowFrontTest, BatchEndShowsTheMemoFromItsTop) {
  form.sbProgress(0, sj(u8"開始「a.txt」\\n"));
  front.batchEnded();
  EXPECT_EQ(front.memoLineShown, 0u);
}

// Once a batch is over the memo shows at its top the line of the first failure when a
// file failed, else the first file's start line (or the refusal), wherever it ended.
TEST(WindowFrontRun, BatchEndShowsTheFirstFailureOrTheFirstFilesStart) {
  TempDir dir;
  const std::string good = dir.write(
      "good.txt", sjLines({u8"{: begin-define-export(out.txt) :}", u8"x", u8"{: end :}"}));
  const std::string bad = dir.write("bad.txt", sjLines({u8"{: import(none.txt) :}"}));
  const std::string importFailed = u8s(u8"インポート処理の実行中 ．．．失敗\n");
  const struct {
    std::vector<std::string> files;
    std::u8string top;        // how the line at the top begins
    std::size_t goodsBefore;  // complete files whose lines lie above it
  } cases[] = {
      {{good, good}, u8"開始「", 0},
      {{good, bad, good, bad}, u8"インポート処理の実行中 ．．．失敗\n", 1},
      {{bad}, u8"インポート処理の実行中 ．．．失敗\n", 0},
      {{}, u8"アイコンに定義ファイルをドラッグして下さい。\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.size());
    FormModel form;
    FakeFront front(form);
    runInWindow(form, front, nullptr, c.files,
                RunOptions{false, InputEncoding::Auto, dir.path() + "tesvindo.log"});
    const std::string& memo = form.shownMemo();
    ASSERT_LT(front.memoLineShown, memo.size()) << memo;
    EXPECT_TRUE(front.memoLineShown == 0 || memo[front.memoLineShown - 1] == '\n') << memo;
    EXPECT_EQ(memo.substr(front.memoLineShown, c.top.size()), u8s(c.top)) << memo;
    const std::string above = memo.substr(0, front.memoLineShown);
    std::size_t goods = 0;
    for (std::size_t k = above.find(u8s(u8"完了しました。")); k != std::string::npos;
         k = above.find(u8s(u8"完了しました。"), k + 1)) {
      ++goods;
    }
    EXPECT_EQ(goods, c.goodsBefore) << memo;
    EXPECT_EQ(above.find(importFailed), std::string::npos) << "the first failure, not a later one";
  }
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
