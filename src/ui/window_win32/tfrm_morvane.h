#pragma once
// The progress window on Win32: the head panel with the ten lamps (GDI circles) and the
// icon, the status memo (a read-only multi-line EDIT) and the foot panel with the close
// check box, drawn from the form model. Its lengths are the layout's at 96 DPI, scaled
// to the DPI of the monitor it is on (the manifest declares per-monitor awareness).

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/form_layout.h"
#include "ui/form_model.h"

namespace tesvindo {

class TfrmMorvane {
 public:
  // What the window tells its owner.
  struct Events {
    std::function<void()> closeAsked;   // the user (or the system) asks the window to close
    std::function<void()> timerTicked;  // timEvents ticked
  };

  // Creates the window, hidden, at the start-up outer size, centred on the desktop's
  // work area, with its controls laid out; clicks on chkClose go to `form`. created()
  // tells whether that worked.
  TfrmMorvane(FormModel& form, Events events);
  ~TfrmMorvane();
  TfrmMorvane(const TfrmMorvane&) = delete;
  TfrmMorvane& operator=(const TfrmMorvane&) = delete;

  bool created() const { return hwnd_ != nullptr; }
  HWND handle() const { return hwnd_; }
  bool shown() const { return hwnd_ && ::IsWindowVisible(hwnd_); }

  // Shows the window and paints it at once.
  void show();
  // Destroys the window; the message loop then ends.
  void destroy();

  // Shows the model's state: lamp colours, the memo's new text, the check box and its caption.
  void showModel(const FormModel& form);
  // Scrolls the memo so that the line that begins at `shown` (an offset in
  // form.shownMemo()) is its top line, with the caret at its start.
  void showMemoLine(const FormModel& form, std::size_t shown);

  // Starts timEvents ticking every `ms` milliseconds; stops it.
  void startTimer(int ms);
  void stopTimer();

  // Lays the controls out for the current client size.
  void FormResize();

  // The controls that are windows of their own; the panels, lamps and picture are
  // drawn by the window itself.
  HWND mmState = nullptr;
  HWND chkClose = nullptr;

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls();
  // Draws at `dpi` from now on: the font and the picture made for it.
  void useDpi(int dpi);
  void paint(HDC dc);
  void showMemo(const std::string& memo);

  FormModel& form_;
  Events events_;
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
  HICON picture_ = nullptr;  // Image1's icon, 32 pixels at 96 DPI
  int dpi_ = kBaseDpi;       // the DPI the window is drawn at
  FormLayout layout_{};
  std::array<std::uint32_t, kLampCount> lamps_{};
  std::size_t memoShown_ = 0;  // bytes of the model's shown memo already in mmState
  std::string caption_;        // the caption shown, Shift-JIS
  bool closeTicked_ = true;
};

}  // namespace tesvindo
