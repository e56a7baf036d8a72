#pragma once
// A lamp of the progress row: a circle drawn with a pen and filled with a brush.

#include <FL/Fl_Widget.H>

#include <cstdint>

namespace tesvindo {

class LampShape : public Fl_Widget {
 public:
  LampShape(int x, int y, int w, int h);

  // Sets the brush (fill) colour, platform notation; redraws on change. The pen
  // (outline) is always kLampPen.
  void brush(std::uint32_t bgr);
  std::uint32_t brush() const { return brush_; }

 protected:
  void draw() override;

 private:
  std::uint32_t brush_;
};

}  // namespace tesvindo
