/*
 * Renders the icon by sampling a picture defined on the unit square, so the same shapes serve
 * different pixel sizes. iconPixels takes a grid of points inside each pixel, asks colourAt for
 * each point and averages the answers into one RGBA pixel. The order of the tests in colourAt
 * decides which shape covers which.
 */
#include "ui/icon_pixels.h"

#include <algorithm>
#include <cmath>

namespace tesvindo {
namespace {

struct Colour {
  double r, g, b, a;
};

constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kSheet{255, 255, 255, 1};
constexpr Colour kSheetEdge{90, 90, 90, 1};
constexpr Colour kTextLine{150, 150, 150, 1};
constexpr Colour kLampFill{255, 196, 44, 1};  // the lit lamp's amber
constexpr Colour kLampPen{255, 102, 0, 1};    // the lamps' orange pen

// The colour at point (x, y) of the unit square, topmost shape first.
Colour colourAt(double x, double y) {
  // The lamp reaches x = 0.93, past the sheet's right edge at 0.76, so it has to be tested before
  // the sheet's bounds return clear.
  const double lamp = std::hypot(x - 0.66, y - 0.70);
  if (lamp <= 0.27) return lamp >= 0.20 ? kLampPen : kLampFill;
  const bool inSheet = x >= 0.12 && x <= 0.76 && y >= 0.04 && y <= 0.96;
  if (!inSheet) return kClear;
  const bool onEdge = x <= 0.19 || x >= 0.69 || y <= 0.11 || y >= 0.89;
  if (onEdge) return kSheetEdge;
  for (double line : {0.24, 0.38, 0.52}) {
    if (y >= line && y <= line + 0.07 && x >= 0.27 && x <= 0.61) return kTextLine;
  }
  return kSheet;
}

}  // namespace

std::vector<std::uint8_t> iconPixels(int size) {
  constexpr int kSamples = 4;  // per axis, to smooth the edges
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Colour sum = kClear;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c =
              colourAt((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size);
          // Weighting by alpha keeps clear samples from darkening an edge: 4 white samples of 16
          // sum to 1020 with alpha 4, which gives channel 255 and alpha 64.
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      const double alpha = sum.a / (kSamples * kSamples);
      auto channel = [&](double premultiplied) {
        return static_cast<std::uint8_t>(
            sum.a > 0 ? std::clamp(std::lround(premultiplied / sum.a), 0L, 255L) : 0);
      };
      pixels.insert(pixels.end(), {channel(sum.r), channel(sum.g), channel(sum.b),
                                   static_cast<std::uint8_t>(std::lround(alpha * 255))});
    }
  }
  return pixels;
}

}  // namespace tesvindo
