#pragma once
// The program's icon as FLTK images.

#include <FL/Fl_RGB_Image.H>

namespace tesvindo {

// The icon at `size` pixels (one of kIconSizes); made once, kept for the program's life.
const Fl_RGB_Image* iconImage(int size);

// Makes the icon, in all its sizes, the default icon of every window.
void setDefaultIcons();

}  // namespace tesvindo
