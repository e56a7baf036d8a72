#pragma once
// The program's icon as files: PNG for desktop icon themes, ICO for a Windows resource.

#include <cstdint>
#include <vector>

namespace tesvindo {

using FileBytes = std::vector<std::uint8_t>;

// A PNG file of `size` x `size` pixels from `rgba` (as iconPixels gives them): 8-bit
// RGBA, not interlaced, its image data in stored (uncompressed) zlib blocks.
FileBytes pngFile(int size, const FileBytes& rgba);

// An ICO file holding `pngs` (PNG files of the sizes `sizes`, 1 to 256, in the same
// order) as its images, one directory entry each, the images following the directory.
FileBytes icoFile(const std::vector<int>& sizes, const std::vector<FileBytes>& pngs);

}  // namespace tesvindo
