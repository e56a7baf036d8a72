#include "ui/form_layout.h"

#include <cmath>

namespace tesvindo {
namespace {

// Trunc(outer/2 - inner/2): the offset that centres `inner` in `outer`, cut towards
// zero, so that a row one pixel wider than its panel sits at 0, not -1.
int centred(int outer, int inner) {
  return static_cast<int>(std::trunc(outer / 2.0 - inner / 2.0));
}

}  // namespace

FormLayout formResize(int clientWidth, int clientHeight) {
  FormLayout layout;
  const int width = clientWidth - 4;
  const int left = centred(clientWidth, width);
  layout.pnlHead = {left, 2, width, kPanelHeight};
  layout.pnlFoot = {left, clientHeight - kPanelHeight - 2, width, kPanelHeight};
  layout.mmState = {centred(clientWidth, width), kPanelHeight + 4, width,
                    clientHeight - kPanelHeight - kPanelHeight - 8};
  // The panels have no border: their client size is their size.
  layout.pnlProg = {centred(layout.pnlHead.width, kRowWidth),
                    centred(layout.pnlHead.height, kRowHeight), kRowWidth, kRowHeight};
  layout.pnlExec = {centred(layout.pnlFoot.width, kRowWidth),
                    centred(layout.pnlFoot.height, kRowHeight), kRowWidth, kRowHeight};
  return layout;
}

namespace {

// `value` * `num` / `den` rounded to the nearest integer, halves away from zero.
int rounded(long long value, long long num, long long den) {
  const long long product = value * num;
  return static_cast<int>(product >= 0 ? (product + den / 2) / den : -((-product + den / 2) / den));
}

}  // namespace

int scaledToDpi(int length, int dpi) { return rounded(length, dpi, kBaseDpi); }

int unscaledFromDpi(int length, int dpi) {
  return dpi > 0 ? rounded(length, kBaseDpi, dpi) : length;
}

Rect scaledToDpi(const Rect& rect, int dpi) {
  // The edges are scaled, so that controls that meet at 96 DPI meet at every DPI.
  const int left = scaledToDpi(rect.left, dpi), top = scaledToDpi(rect.top, dpi);
  return {left, top, scaledToDpi(rect.left + rect.width, dpi) - left,
          scaledToDpi(rect.top + rect.height, dpi) - top};
}

}  // namespace tesvindo
