#pragma once
// The program's icon, drawn in code so that the window and the desktop's icon files
// come from one picture: a sheet of text with an amber progress lamp.

#include <cstdint>
#include <vector>

namespace tesvindo {

// The sizes the icon is made in, smallest first.
inline constexpr int kIconSizes[] = {16, 32, 64};

// The icon as `size` x `size` pixels of red, green, blue and alpha, row by row from
// the top, not premultiplied.
std::vector<std::uint8_t> iconPixels(int size);

}  // namespace tesvindo
