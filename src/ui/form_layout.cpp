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

}  // namespace tesvindo
