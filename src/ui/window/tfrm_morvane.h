#pragma once
// The progress window: the head panel with the ten lamps and the icon, the status memo
// and the foot panel with the close check box, drawn from the form model.

#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include <array>
#include <string>

#include "ui/form_layout.h"
#include "ui/form_model.h"
#include "ui/window/lamp_shape.h"

namespace tesvindo {

class TfrmMorvane : public Fl_Double_Window {
 public:
  // Builds the controls, laid out for the start-up size; clicks on chkClose go to `form`.
  explicit TfrmMorvane(FormModel& form);
  ~TfrmMorvane() override;
  TfrmMorvane(const TfrmMorvane&) = delete;
  TfrmMorvane& operator=(const TfrmMorvane&) = delete;

  // Shows the model's state: lamp colours, the memo's new text, the check box and its caption.
  void showModel(const FormModel& form);
  // Scrolls the memo so that the line that begins at `shown` (an offset in
  // form.shownMemo()) is its top line, with the caret at its start.
  void showMemoLine(const FormModel& form, std::size_t shown);

  // Lays the controls out for the current client size.
  void FormResize();
  // Resizes the window, then lays it out anew.
  void resize(int x, int y, int w, int h) override;

  // The controls, as the form declares them.
  Fl_Group* pnlHead;
  Fl_Group* pnlProg;
  std::array<LampShape*, kLampCount> shpProg;  // shpProg0 to shpProg9, left to right
  Fl_Box* Image1;
  Fl_Text_Display* mmState;
  Fl_Group* pnlFoot;
  Fl_Group* pnlExec;
  Fl_Check_Button* chkClose;

 private:
  static void onCloseClicked(Fl_Widget* widget, void* form);
  void buildHead();
  void buildFoot();
  void showMemo(const std::string& memo);

  Fl_Text_Buffer* memoText_;
  std::size_t memoShown_ = 0;  // bytes of the model's shown memo already in memoText_
  std::string caption_;        // the caption shown, Shift-JIS
};

}  // namespace tesvindo
