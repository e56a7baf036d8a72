#pragma once
// The window's font: a Japanese gothic standing in for "ＭＳ Ｐゴシック".

#include <FL/Enumerations.H>

namespace tesvindo {

// The character height of every text in the window, in pixels.
inline constexpr int kFontSize = 12;

// The first installed font of IPAPGothic, IPAGothic and a few other Japanese gothics,
// registered as an FLTK font; FL_HELVETICA when none is installed. Needs the display;
// looks the fonts up once.
Fl_Font windowFont();

}  // namespace tesvindo
