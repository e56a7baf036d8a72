/*
 * Builds each icon image on first request, in the slot of its entry in kIconSizes, and hands the
 * set to FLTK as window defaults.
 */
#include "ui/window/window_icon.h"

#include <FL/Fl_Window.H>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/icon_pixels.h"

namespace tesvindo {
namespace {

// The member order matters: `pixels` must be filled before `image` takes its data pointer.
struct Icon {
  explicit Icon(int size) : pixels(iconPixels(size)), image(pixels.data(), size, size, 4) {}
  std::vector<std::uint8_t> pixels;  // the image reads them, never copies
  Fl_RGB_Image image;
};

}  // namespace

const Fl_RGB_Image* iconImage(int size) {
  // Held by pointer, so the address of a returned image stays valid.
  static std::array<std::unique_ptr<Icon>, std::size(kIconSizes)> icons;
  for (std::size_t i = 0; i < std::size(kIconSizes); ++i) {
    if (kIconSizes[i] != size) continue;
    if (!icons[i]) icons[i] = std::make_unique<Icon>(size);
    return &icons[i]->image;
  }
  return nullptr;
}

void setDefaultIcons() {
  std::array<const Fl_RGB_Image*, std::size(kIconSizes)> images;
  for (std::size_t i = 0; i < images.size(); ++i) images[i] = iconImage(kIconSizes[i]);
  Fl_Window::default_icons(images.data(), static_cast<int>(images.size()));
}

}  // namespace tesvindo
