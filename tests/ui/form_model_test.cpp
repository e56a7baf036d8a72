// The form model: memo, lamps and countdown as the progress reports and the timer
// drive them.

#include "ui/form_model.h"

#include <gtest/gtest.h>

#include "base/replace.h"
#include "support/lamps.h"
#include "support/sjis.h"

namespace tesvindo::test {
namespace {

TEST(FormModel, StartsDarkWithTheCloseCaptionAndTheTimerStopped) {
  FormModel form;
  form.sbInitForm();
  EXPECT_EQ(litLamps(form), 0);
  EXPECT_EQ(form.memo(), "");
  EXPECT_EQ(utf8(form.caption()), u8s(u8"完了後、この画面を閉じる(&C)"));
  EXPECT_TRUE(form.closeTicked());
  EXPECT_EQ(form.timerInterval(), 0);
}

TEST(FormModel, ProgressAppendsTheMessageAndLightsLampsBelowTheStage) {
  FormModel form;
  // The message holds a backslash and an n as two characters, and sbProgress turns that pair into
  // CR LF.
  form.sbProgress(3, sj(u8"成功\\nコンバート"));
  EXPECT_EQ(form.memo(), sj(u8"成功\r\nコンバート"));
  const auto& lamps = form.lamps();
  // Stage 3 lights lamps 0, 1 and 2: the stage is a count, so the lamp with its own index stays
  // dark.
  for (int i = 0; i < kLampCount; ++i) EXPECT_EQ(lamps[i], i < 3 ? kLampLit : kLampDark) << i;
  EXPECT_EQ(form.timerInterval(), 0);

  form.sbProgress(-1, "x\\n\\n");  // a failure changes no lamp; "\n\n" leaves an empty line
  EXPECT_EQ(litLamps(form), 3);
  EXPECT_EQ(form.memo(), sj(u8"成功\r\nコンバートx\r\n\r\n"));

  form.sbProgress(0, "");  // only darkens
  EXPECT_EQ(litLamps(form), 0);
  EXPECT_EQ(form.memo(), sj(u8"成功\r\nコンバートx\r\n\r\n"));
}

TEST(FormModel, TrailByteBackslashIsNoLineBreak) {
  FormModel form;
  // The second byte of 表 equals a backslash, so a search byte by byte would find a line break
  // before the n. The text must be read in whole characters.
  form.sbProgress(1, sj(u8"表n"));  // 0x95 0x5C 'n'
  EXPECT_EQ(form.memo(), sj(u8"表n"));
}

// A value filled into a message keeps a "\n" or "\\" of its own: a Windows path, a
// directive; the message's own marks still break its lines.
TEST(FormModel, ValuesInAMessageKeepTheirBackslashes) {
  for (const std::string& value :
       {std::string("C:\\site\\news.html"), std::string("{: inculde(a\\nb) :}"),
        std::string("\\\\server\\share\\"), sj(u8"表n") + "\\n"}) {
    SCOPED_TRACE(value);
    FormModel form;
    // The path C:\site\news.html has a backslash and n of its own in "\news". fillIn and
    // sbProgress must agree on how a value's backslashes are marked, or the path would be cut in
    // two while the message's own marks break its lines.
    form.sbProgress(1, fillIn("%1%\\n%2%\\n", value, "x"));
    EXPECT_EQ(form.memo(), value + "\r\nx\r\n");
  }
}

TEST(FormModel, StageAboveNineLightsAllAndStartsTheCountdown) {
  FormModel form;
  // Stage 12 is more than there are lamps; the lit count has to stop at ten.
  form.sbProgress(12, "");
  EXPECT_EQ(litLamps(form), 10);
  EXPECT_EQ(form.countdown(), 10);
  EXPECT_EQ(form.timerInterval(), 1000);
}

TEST(FormModel, CountdownTicksDownAndClosesOnTheTenthTick) {
  FormModel form;
  form.sbInitForm();
  form.sbProgress(10, "");
  // The first tick already shows 9, so the tenth reaches 0 and is the one that returns true.
  for (int expected = 9; expected >= 0; --expected) {
    const bool close = form.timEventsTimer();
    EXPECT_EQ(utf8(form.caption()), std::to_string(expected) + u8s(u8"秒後、この画面を閉じる(&C)"));
    EXPECT_EQ(close, expected == 0);
  }
  EXPECT_TRUE(form.closeRequested());
  form.timEventsTimer();  // never below zero
  EXPECT_EQ(form.countdown(), 0);
}

TEST(FormModel, UntickingHoldsTheCountAndTickingResumes) {
  FormModel form;
  form.sbProgress(10, "");
  // Six ticks take the count from 10 to 4.
  for (int i = 0; i < 6; ++i) form.timEventsTimer();
  EXPECT_EQ(utf8(form.caption()), u8s(u8"4秒後、この画面を閉じる(&C)"));
  form.setCloseTicked(false);
  // The timer goes on ticking while the box is unticked, but count and caption stand still. After
  // ticking it again the next tick shows 3, not 9.
  EXPECT_FALSE(form.timEventsTimer());
  EXPECT_FALSE(form.timEventsTimer());
  EXPECT_EQ(utf8(form.caption()), u8s(u8"4秒後、この画面を閉じる(&C)"));
  form.setCloseTicked(true);
  form.timEventsTimer();
  EXPECT_EQ(utf8(form.caption()), u8s(u8"3秒後、この画面を閉じる(&C)"));
}

TEST(FormModel, AnotherEndReportRestartsTheCount) {
  FormModel form;
  form.sbProgress(10, "");
  for (int i = 0; i < 4; ++i) form.timEventsTimer();
  EXPECT_EQ(utf8(form.caption()), u8s(u8"6秒後、この画面を閉じる(&C)"));
  // Four ticks had left 6; a new end report sets the count back to 10, so the next tick shows 9.
  form.sbProgress(10, "");
  form.timEventsTimer();
  EXPECT_EQ(utf8(form.caption()), u8s(u8"9秒後、この画面を閉じる(&C)"));
}

// Counts the calls the form makes to its view. pause adds up the milliseconds without waiting, so
// the test takes no real time.
class CountingView : public FormView {
 public:
  void show(FormModel&) override { ++shows; }
  void processMessages(FormModel&) override { ++processed; }
  void pause(int ms) override { paused += ms; }
  int shows = 0, processed = 0, paused = 0;
};

TEST(FormModel, EveryReportLetsTheViewProcessMessages) {
  FormModel form;
  CountingView view;
  form.setView(&view);
  form.sbInitForm();
  form.sbProgress(0, "");
  form.sbProgress(-1, "x");
  form.pause(500);
  EXPECT_EQ(view.shows, 1);
  // Both reports count, the one with an empty text and the failure alike, while sbInitForm shows
  // the view without processing messages.
  EXPECT_EQ(view.processed, 2);
  EXPECT_EQ(view.paused, 500);
}

}  // namespace
}  // namespace tesvindo::test
