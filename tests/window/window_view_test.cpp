// The progress window drawing the form model, on the display in $DISPLAY (the test
// runs under its own Xvfb server).

// clang-format off
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "base/paths.h"
#include "support/sjis.h"
#include "support/temp_dir.h"
#include "ui/batch.h"
#include "ui/display_text.h"
// Last: FLTK brings Xlib's macros (None, Bool, Status), which would break GoogleTest.
#include "ui/window/window_view.h"
#include <FL/Fl.H>
#include <FL/x.H>
// clang-format on

namespace tesvindo::test {
namespace {

std::string show(const Fl_Widget* w) {
  return std::to_string(w->x()) + "," + std::to_string(w->y()) + " " + std::to_string(w->w()) +
         "x" + std::to_string(w->h());
}

// Types `keys` (xdotool's names) into `window` as the keyboard would.
void pressKeys(const Fl_Window& window, const std::string& keys) {
  Fl::flush();
  const std::string command =
      "xdotool windowfocus --sync " + std::to_string(fl_xid(&window)) + " key " + keys;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Handles events until `done` holds; false when it still does not after a long while.
template <typename Done>
bool waitUntil(Done done) {
  for (int i = 0; i < 600 && !done(); ++i) Fl::wait(0.05);
  return done();
}

class Window : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run this test under with_xvfb.sh";
    fl_open_display();
  }
  Window() { form.setView(&view); }
  ~Window() override { form.setView(nullptr); }

  std::string memo() {
    char* text = view.window()->mmState->buffer()->text();
    std::string copy(text);
    std::free(text);
    return copy;
  }

  FormModel form;
  WindowView view{form};
};

TEST_F(Window, RefusalShowsInTheMemoWithAllLampsLit) {
  EXPECT_EQ(sbMain(form, {}), BatchOutcome::Refused);
  TfrmMorvane& window = *view.window();
  EXPECT_TRUE(window.shown());
  EXPECT_STREQ(window.label(), "Morvane");
  EXPECT_EQ(memo(), u8s(u8"アイコンに定義ファイルをドラッグして下さい。\n"));
  for (int i = 0; i < kLampCount; ++i) EXPECT_EQ(window.shpProg[i]->brush(), kLampLit) << i;
  EXPECT_STREQ(window.chkClose->label(), u8s(u8"完了後、この画面を閉じる(&C)").c_str());
  EXPECT_EQ(window.chkClose->value(), 1);
}

TEST_F(Window, LaidOutOnFirstShowingAndOnEveryResize) {
  form.sbInitForm();
  TfrmMorvane& window = *view.window();
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh);
  EXPECT_EQ(window.x(), sx + (sw - kFormWidth) / 2);
  EXPECT_EQ(window.y(), sy + (sh - kFormHeight) / 2);
  EXPECT_EQ(show(window.pnlHead), "2,2 312x41");
  EXPECT_EQ(show(window.pnlProg), "9,4 297x36");
  EXPECT_EQ(show(window.shpProg[0]), "17,14 17x17");
  EXPECT_EQ(show(window.shpProg[9]), "241,14 17x17");
  EXPECT_EQ(show(window.Image1), "266,6 32x32");
  EXPECT_EQ(show(window.mmState), "2,45 312x153");
  EXPECT_EQ(show(window.pnlFoot), "2,200 312x41");
  EXPECT_EQ(show(window.chkClose), "17,211 289x17");

  window.resize(window.x(), window.y(), 300, 200);
  EXPECT_EQ(show(window.pnlHead), "2,2 296x41");
  EXPECT_EQ(show(window.pnlProg), "2,4 297x36");
  EXPECT_EQ(show(window.mmState), "2,45 296x110");
  EXPECT_EQ(show(window.pnlFoot), "2,157 296x41");
  EXPECT_EQ(show(window.pnlExec), "2,159 297x36");
  EXPECT_EQ(show(window.shpProg[0]), "10,14 17x17");
}

TEST_F(Window, TheCheckBoxDrivesTheModel) {
  form.sbInitForm();
  TfrmMorvane& window = *view.window();
  window.chkClose->value(0);
  window.chkClose->do_callback();
  EXPECT_FALSE(form.closeTicked());
  form.sbProgress(0, "");
  EXPECT_EQ(window.chkClose->value(), 0);
}

TEST_F(Window, AltCTogglesTheBoxAndEscapeDoesNotClose) {
  form.sbInitForm();
  view.batchEnded();
  TfrmMorvane& window = *view.window();
  window.mmState->take_focus();  // the memo has no use for either key
  pressKeys(window, "Escape alt+c");
  EXPECT_TRUE(waitUntil([&] { return !form.closeTicked(); }));
  EXPECT_FALSE(form.closeRequested());
  EXPECT_TRUE(window.shown());
  pressKeys(window, "alt+c");
  EXPECT_TRUE(waitUntil([&] { return form.closeTicked(); }));
  EXPECT_EQ(window.chkClose->value(), 1);
}

TEST_F(Window, CountdownCaptionShowsEachTick) {
  form.sbInitForm();
  form.sbProgress(10, "");
  form.timEventsTimer();
  EXPECT_STREQ(view.window()->chkClose->label(), u8s(u8"9秒後、この画面を閉じる(&C)").c_str());
}

// Once the batch is over the memo shows how it began: the first file's start line at
// its top, or the first failure's line when a file failed, though long lines above it
// wrap.
TEST_F(Window, BatchEndScrollsTheMemoToTheFirstFileOrTheFirstFailure) {
  TempDir dir;
  const std::string folder = u8s(u8"長い名前のフォルダ長い名前のフォルダ長い名前のフォルダ/");
  const std::string good = dir.write(
      folder + "good.txt", sjLines({u8"{: begin-define-export(out.txt) :}", u8"x", u8"{: end :}"}));
  const std::string bad = dir.write(folder + "bad.txt", sjLines({u8"{: import(none.txt) :}"}));
  const struct {
    std::vector<std::string> files;
    bool failed;
  } cases[] = {{{good, good, good}, false}, {{good, good, bad, good, bad}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failed ? "a file failed" : "every file completed");
    sbMain(form, c.files, RunOptions{false, InputEncoding::Auto, dir.path() + "tesvindo.log"});
    view.batchEnded();
    const std::string text = memo();
    const std::size_t at =
        c.failed ? text.find(u8s(u8"\nインポート処理の実行中 ．．．失敗\n")) + 1 : 0;
    ASSERT_LT(at, text.size()) << text;
    const Fl_Text_Display& shown = *view.window()->mmState;
    int x, y;
    EXPECT_NE(shown.position_to_xy(static_cast<int>(at), &x, &y), 0) << "in view";
    if (at > 0) {
      EXPECT_EQ(shown.position_to_xy(static_cast<int>(at) - 1, &x, &y), 0) << "the top line";
    }
    EXPECT_EQ(shown.position_to_xy(static_cast<int>(text.size()), &x, &y), 0) << "not the end";
  }
}

TEST_F(Window, ACloseDuringTheBatchLetsEveryFileRunThenEnds) {
  TempDir dir;
  const std::string a =
      dir.write("a.txt", sjLines({u8"{: begin-define-export(a.out) :}", u8"a", u8"{: end :}"}));
  const std::string b =
      dir.write("b.txt", sjLines({u8"{: begin-define-export(b.out) :}", u8"b", u8"{: end :}"}));
  // The user closes the window at the first chance: inside the first progress report.
  Fl::add_timeout(
      0.0, [](void* v) { static_cast<WindowView*>(v)->window()->do_callback(); }, &view);
  EXPECT_EQ(
      sbMain(form, {a, b}, RunOptions{false, InputEncoding::Auto, dir.path() + "tesvindo.log"}),
      BatchOutcome::Completed);
  EXPECT_TRUE(form.closeRequested());
  EXPECT_EQ(dir.read("a.out"), "a\r\n");
  EXPECT_EQ(dir.read("b.out"), "b\r\n");
  view.batchEnded();
  view.run();  // returns at once: no countdown ran out
  EXPECT_GT(form.countdown(), 0);
}

}  // namespace
}  // namespace tesvindo::test
