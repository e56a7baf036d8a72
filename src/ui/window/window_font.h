#pragma once
// The window's font: a Japanese gothic standing in for "ＭＳ Ｐゴシック".

#include <FL/Enumerations.H>

#include "ui/window_font_names.h"

namespace tesvindo {

// The first installed font of the stand-ins for the window's face (kGothicStandIns),
// registered as an FLTK font; FL_HELVETICA when none is installed. Needs the display;
// looks the fonts up once.
Fl_Font windowFont();

}  // namespace tesvindo
