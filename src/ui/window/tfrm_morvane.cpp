#include "ui/window/tfrm_morvane.h"

#include <algorithm>

#include "ui/display_text.h"
#include "ui/form_layout.h"
#include "ui/window/window_font.h"
#include "ui/window/window_icon.h"

namespace tesvindo {
namespace {

// Places `widget` at `r`, whose edges are relative to (originX, originY). A negative
// size is taken as 0.
void place(Fl_Widget* widget, const Rect& r, int originX, int originY) {
  widget->resize(originX + r.left, originY + r.top, std::max(r.width, 0), std::max(r.height, 0));
}

// A panel with a lowered outer bevel, or no bevel; its children keep their size.
Fl_Group* panel(int w, int h, bool lowered) {
  auto* group = new Fl_Group(0, 0, w, h);
  group->box(lowered ? FL_THIN_DOWN_BOX : FL_NO_BOX);
  group->resizable(nullptr);
  group->clip_children(1);
  return group;
}

}  // namespace

TfrmMorvane::TfrmMorvane(FormModel& form)
    : Fl_Double_Window(kFormWidth, kFormHeight, "Morvane"), memoText_(new Fl_Text_Buffer) {
  buildHead();
  mmState = new Fl_Text_Display(0, 0, 0, 0);
  mmState->buffer(memoText_);
  mmState->textfont(windowFont());
  mmState->textsize(kFontSize);
  mmState->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  buildFoot();
  chkClose->callback(onCloseClicked, &form);
  end();
  // The layout is ours (FormResize); FLTK is not to scale the controls.
  resizable(nullptr);
  size_range(kMinClientWidth, kMinClientHeight, 0, 0);
  FormResize();
}

TfrmMorvane::~TfrmMorvane() {
  clear();  // the memo lets go of its buffer before the buffer goes
  delete memoText_;
}

void TfrmMorvane::buildHead() {
  pnlHead = panel(kFormWidth - 4, kPanelHeight, true);
  pnlProg = panel(kRowWidth, kRowHeight, false);
  for (int i = 0; i < kLampCount; ++i) {
    shpProg[i] = new LampShape(kLampLefts[i], kLampTop, kLampSize, kLampSize);
  }
  Image1 = new Fl_Box(kImage1.left, kImage1.top, kImage1.width, kImage1.height);
  Image1->box(FL_NO_BOX);
  Image1->image(const_cast<Fl_RGB_Image*>(iconImage(kImage1.width)));
  pnlProg->end();
  pnlHead->end();
}

void TfrmMorvane::buildFoot() {
  pnlFoot = panel(kFormWidth - 4, kPanelHeight, true);
  pnlExec = panel(kRowWidth, kRowHeight, false);
  chkClose = new Fl_Check_Button(kChkClose.left, kChkClose.top, kChkClose.width, kChkClose.height,
                                 "chkClose");
  chkClose->labelfont(windowFont());
  chkClose->labelsize(kFontSize);
  chkClose->labelcolor(FL_FOREGROUND_COLOR);
  chkClose->value(1);
  pnlExec->end();
  pnlFoot->end();
}

void TfrmMorvane::onCloseClicked(Fl_Widget* widget, void* form) {
  static_cast<FormModel*>(form)->setCloseTicked(static_cast<Fl_Check_Button*>(widget)->value() !=
                                                0);
}

void TfrmMorvane::FormResize() {
  const FormLayout layout = formResize(w(), h());
  place(pnlHead, layout.pnlHead, 0, 0);
  place(pnlFoot, layout.pnlFoot, 0, 0);
  place(mmState, layout.mmState, 0, 0);
  place(pnlProg, layout.pnlProg, pnlHead->x(), pnlHead->y());
  place(pnlExec, layout.pnlExec, pnlFoot->x(), pnlFoot->y());
  redraw();
}

void TfrmMorvane::resize(int x, int y, int w, int h) {
  Fl_Double_Window::resize(x, y, w, h);
  FormResize();
}

void TfrmMorvane::showModel(const FormModel& form) {
  for (int i = 0; i < kLampCount; ++i) shpProg[i]->brush(form.lamps()[i]);
  showMemo(form.shownMemo());
  chkClose->value(form.closeTicked() ? 1 : 0);
  if (form.caption() != caption_) {
    caption_ = form.caption();
    chkClose->copy_label(displayText(caption_).c_str());
    chkClose->redraw();
  }
}

void TfrmMorvane::showMemoLine(const FormModel& form, std::size_t shown) {
  showMemo(form.shownMemo());
  // Offsets in the widget count the shown (UTF-8, LF) text, as `shown` does. Its line
  // numbers count the lines as wrapped, so a long path above takes two or more.
  const int at = static_cast<int>(std::min(shown, form.shownMemo().size()));
  mmState->insert_position(at);
  mmState->scroll(1 + mmState->count_lines(0, at, true), 0);
  mmState->redraw();
}

void TfrmMorvane::showMemo(const std::string& memo) {
  if (memo.size() < memoShown_) {  // the memo was emptied
    memoText_->text("");
    memoShown_ = 0;
  }
  if (memo.size() == memoShown_) return;
  memoText_->append(memo.substr(memoShown_).c_str());
  memoShown_ = memo.size();
  // Follow the end, as the memo's caret does after each appended message.
  mmState->insert_position(memoText_->length());
  mmState->show_insert_position();
}

}  // namespace tesvindo
