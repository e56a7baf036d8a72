#include "ui/window/window_font.h"

#include <FL/Fl.H>

#include <string_view>

namespace tesvindo {
namespace {

// Family names as fontconfig may report them, the local (Japanese) name included.
constexpr std::string_view kGothics[] = {"IPAPGothic",   "IPA Pゴシック",    "IPAGothic",
                                         "IPAゴシック",  "VL PGothic",       "VL Pゴシック",
                                         "TakaoPGothic", "Noto Sans CJK JP", "Source Han Sans JP"};

Fl_Font findGothic() {
  const Fl_Font count = Fl::set_fonts(nullptr);
  for (std::string_view wanted : kGothics) {
    for (Fl_Font font = 0; font < count; ++font) {
      int attributes = 0;
      const char* name = Fl::get_font_name(font, &attributes);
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
