#include "ui/window/lamp_shape.h"

#include <FL/fl_draw.H>

#include "ui/form_model.h"

namespace tesvindo {
namespace {

// FLTK's colour for a colour in the platform's notation (lowest byte red, then green,
// then blue).
Fl_Color flColour(std::uint32_t bgr) {
  return fl_rgb_color(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

LampShape::LampShape(int x, int y, int w, int h) : Fl_Widget(x, y, w, h), brush_(kLampDark) {
  box(FL_NO_BOX);
}

void LampShape::brush(std::uint32_t bgr) {
  if (bgr == brush_) return;
  brush_ = bgr;
  redraw();
}

void LampShape::draw() {
  fl_color(flColour(brush_));
  fl_pie(x(), y(), w(), h(), 0, 360);
  fl_color(flColour(kLampPen));
  fl_arc(x(), y(), w(), h(), 0, 360);
}

}  // namespace tesvindo
