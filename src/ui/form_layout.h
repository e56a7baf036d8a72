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

// The window's outer size on start-up, frame included.
inline constexpr int kFormWidth = 316;
inline constexpr int kFormHeight = 243;

// The smallest client area the window may be shrunk to: small enough to shrink it,
// large enough that the memo keeps a few lines.
inline constexpr int kMinClientWidth = 160;
inline constexpr int kMinClientHeight = 120;

// The panels' fixed sizes; the layout never changes them.
inline constexpr int kPanelHeight = 41;  // pnlHead and pnlFoot
inline constexpr int kRowWidth = 297;    // pnlProg and pnlExec
inline constexpr int kRowHeight = 36;

// Fixed places inside the rows. In pnlProg: the ten lamps (circles of kLampSize at
// kLampTop, left edges from shpProg0 to shpProg9) and the icon's picture; in pnlExec:
// the close check box.
inline constexpr int kLampLefts[] = {8, 32, 57, 82, 107, 132, 157, 182, 207, 232};
inline constexpr int kLampTop = 10;
inline constexpr int kLampSize = 17;
inline constexpr Rect kImage1{257, 2, 32, 32};
inline constexpr Rect kChkClose{8, 9, 289, 17};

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

// The sizes above are pixels at 96 DPI. A window drawn at `dpi` scales each length by
// dpi/96, rounded to the nearest pixel (halves away from zero), and reads a length of
// its own back the same way; at 96 both keep it.
inline constexpr int kBaseDpi = 96;
int scaledToDpi(int length, int dpi);
int unscaledFromDpi(int length, int dpi);
Rect scaledToDpi(const Rect& rect, int dpi);

}  // namespace tesvindo
