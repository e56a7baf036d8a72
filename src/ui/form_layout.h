#pragma once
// The progress window's layout (`FormResize`) as a pure function of the client size,
// free of any window toolkit.

namespace tesvindo {

// A control's place: left and top within its parent's client area, width and height.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The panels' fixed sizes; the layout never changes them.
inline constexpr int kPanelHeight = 41;  // pnlHead and pnlFoot
inline constexpr int kRowWidth = 297;    // pnlProg and pnlExec
inline constexpr int kRowHeight = 36;

// Where the resizing controls go. pnlHead, pnlFoot and mmState are placed in the
// window's client area; pnlProg in pnlHead's and pnlExec in pnlFoot's.
struct FormLayout {
  Rect pnlHead;
  Rect pnlFoot;
  Rect mmState;
  Rect pnlProg;
  Rect pnlExec;
  bool operator==(const FormLayout&) const = default;
};

// The layout for a client area of `clientWidth` x `clientHeight`: head and foot panels
// 2 from the edges, the memo between them with gaps of 2, the two rows centred in their
// panels. Halves are real divisions cut towards zero. Too small an area gives negative
// sizes; the window decides what to make of them.
FormLayout formResize(int clientWidth, int clientHeight);

}  // namespace tesvindo
