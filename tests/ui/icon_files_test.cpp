// The icon's files: the PNG images and the ICO file that holds them.

#include "ui/icon_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/icon_pixels.h"

namespace tesvindo::test {
namespace {

// Low byte first, as in ICO files and the lengths of stored blocks: the bytes 0x2C 0x01 give
// 0x012C, which is 300.
std::uint32_t little16(const FileBytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t little32(const FileBytes& b, std::size_t at) {
  return little16(b, at) | little16(b, at + 2) << 16;
}
// High byte first, as PNG stores its numbers. The top byte is widened to unsigned before the
// shift, since a value from 0x80 up would reach the sign bit of an int.
std::uint32_t big32(const FileBytes& b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

struct Chunk {
  std::string type;
  FileBytes data;
};

// The chunks of a PNG file, after its signature.
std::vector<Chunk> chunks(const FileBytes& png) {
  std::vector<Chunk> out;
  // A chunk is four bytes of length, four of type, the data and four of CRC: 12 bytes besides the
  // data. The first one starts at 8, behind the signature, and the walk ends when fewer than 12
  // bytes are left.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = big32(png, at);
    out.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                   FileBytes(png.begin() + at + 8, png.begin() + at + 8 + length)});
    at += 12 + length;
  }
  return out;
}

// The bytes of a zlib stream made of stored blocks; fails the test on anything else.
FileBytes unstore(const FileBytes& zlib) {
  FileBytes out;
  EXPECT_EQ(zlib[0], 0x78);
  // The two header bytes, read as one big-endian number, must be a multiple of 31: 0x7801 is
  // 30,721, or 31 times 991.
  EXPECT_EQ((zlib[0] << 8 | zlib[1]) % 31, 0) << "zlib header check bits";
  std::size_t at = 2;
  for (bool last = false; !last;) {
    // Bit 0 marks the last block. The bits above it must be zero, since a stored block has type 0
    // and is padded to a whole byte.
    last = zlib[at] & 1;
    EXPECT_EQ(zlib[at] >> 1, 0) << "a stored block";
    // The length is followed by its complement, so the two give 0xFFFF when combined by exclusive
    // or. Five bytes of block header precede the data.
    const std::uint32_t n = little16(zlib, at + 1);
    EXPECT_EQ(n ^ little16(zlib, at + 3), 0xFFFFu);
    out.insert(out.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + n);
    at += 5 + n;
  }
  EXPECT_EQ(at + 4, zlib.size()) << "the Adler-32 sum ends the stream";
  return out;
}

TEST(IconFiles, PngHoldsThePixelsRowByRow) {
  // 150 pixels a side: 90,150 bytes of rows, more than one stored block holds.
  for (int size : {16, 150}) {
    SCOPED_TRACE(size);
    FileBytes rgba(static_cast<std::size_t>(size) * size * 4);
    // The values wrap at 256, and as 7 is odd they repeat only after 256 bytes, so a shifted or
    // swapped byte is noticed.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    const FileBytes png = pngFile(size, rgba);
    ASSERT_EQ(FileBytes(png.begin(), png.begin() + 8),
              (FileBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    const std::vector<Chunk> parts = chunks(png);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].type, "IHDR");
    EXPECT_EQ(big32(parts[0].data, 0), static_cast<std::uint32_t>(size));
    EXPECT_EQ(big32(parts[0].data, 4), static_cast<std::uint32_t>(size));
    // Eight bits per channel and colour type 6, which is RGB with alpha; then compression, filter
    // method and interlacing, all 0.
    EXPECT_EQ(FileBytes(parts[0].data.begin() + 8, parts[0].data.end()),
              (FileBytes{8, 6, 0, 0, 0}));
    EXPECT_EQ(parts[1].type, "IDAT");
    EXPECT_EQ(parts[2].type, "IEND");
    // Every PNG ends in the same IEND chunk, whose CRC is AE 42 60 82.
    EXPECT_EQ(FileBytes(png.end() - 4, png.end()), (FileBytes{0xAE, 0x42, 0x60, 0x82}));
    FileBytes rows;
    const std::size_t row = static_cast<std::size_t>(size) * 4;
    for (int y = 0; y < size; ++y) {
      // PNG puts a filter type before each row, and 0 leaves the row's bytes as they are. A side
      // of 16 thus gives 16 times 65, or 1,040 bytes.
      rows.push_back(0);
      rows.insert(rows.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
    }
    EXPECT_EQ(unstore(parts[1].data), rows);
  }
}

TEST(IconFiles, IcoListsEveryImageAndHoldsItAtItsOffset) {
  const std::vector<int> sizes = {16, 32, 256};
  // Plain filler instead of real PNG data, in three lengths and values, so an image that is
  // swapped or misplaced cannot pass for another.
  const std::vector<FileBytes> images = {FileBytes(5, 0xA1), FileBytes(300, 0xB2),
                                         FileBytes(7, 0xC3)};
  const FileBytes ico = icoFile(sizes, images);
  ASSERT_GE(ico.size(), 6u + 3 * 16);
  EXPECT_EQ(little16(ico, 0), 0u);
  EXPECT_EQ(little16(ico, 2), 1u) << "type: icon";
  EXPECT_EQ(little16(ico, 4), 3u) << "images";
  // The images follow the 6-byte header and three 16-byte entries without gaps: offsets 54, 59 and
  // 359, and a file of 366 bytes. A side has one byte, which cannot hold 256.
  const struct {
    std::uint8_t side;  // 256 is written as 0
    std::uint32_t offset;
  } expected[] = {{16, 6 + 48}, {32, 6 + 48 + 5}, {0, 6 + 48 + 5 + 300}};
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(i);
    const std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(ico[entry], expected[i].side);
    EXPECT_EQ(ico[entry + 1], expected[i].side);
    EXPECT_EQ(little16(ico, entry + 4), 1u) << "planes";
    EXPECT_EQ(little16(ico, entry + 6), 32u) << "bits per pixel";
    EXPECT_EQ(little32(ico, entry + 8), images[i].size());
    const std::uint32_t offset = little32(ico, entry + 12);
    EXPECT_EQ(offset, expected[i].offset);
    // Stops before the next line would form iterators beyond the end of the file.
    ASSERT_LE(offset + images[i].size(), ico.size());
    EXPECT_EQ(FileBytes(ico.begin() + offset, ico.begin() + offset + images[i].size()), images[i]);
  }
  EXPECT_EQ(ico.size(), 6u + 48 + 5 + 300 + 7) << "nothing after the last image";
}

TEST(IconFiles, ProgramIconIsOpaqueInItsLampAndClearInItsCorner) {
  for (int size : kIconSizes) {
    SCOPED_TRACE(size);
    const FileBytes rgba = iconPixels(size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(size) * size * 4);
    // The lamp's centre (0.66, 0.70 of the side) is the lit lamp's amber; the top right
    // corner is outside the picture.
    const std::size_t lamp =
        (static_cast<std::size_t>(size * 70 / 100) * size + size * 66 / 100) * 4;
    // For a side of 16 the lamp is at row 11 and column 10, pixel 186, so its four bytes start at
    // 744.
    EXPECT_EQ(FileBytes(rgba.begin() + lamp, rgba.begin() + lamp + 4),
              (FileBytes{255, 196, 44, 255}));
    // The last pixel of the first row; the 3 picks its alpha byte.
    EXPECT_EQ(rgba[(static_cast<std::size_t>(size) - 1) * 4 + 3], 0) << "corner alpha";
  }
}

}  // namespace
}  // namespace tesvindo::test
