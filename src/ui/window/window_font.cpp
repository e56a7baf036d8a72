#include "ui/window/window_font.h"

#include <FL/Fl.H>

#include <string_view>

namespace tesvindo {
namespace {

Fl_Font findGothic() {
  const Fl_Font count = Fl::set_fonts(nullptr);
  for (std::string_view wanted : kGothicStandIns) {
    for (Fl_Font font = 0; font < count; ++font) {
      int attributes = 0;
      const char* name = Fl::get_font_name(font, &attributes);
      // Nonzero attributes mark bold or italic variants, which are passed over.
      if (name && attributes == 0 && wanted == name) return font;
    }
  }
  return FL_HELVETICA;
}

}  // namespace

Fl_Font windowFont() {
  static const Fl_Font font = findGothic();
  return font;
}

}  // namespace tesvindo
