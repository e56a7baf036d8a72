/*
 * Encodes square RGBA images as PNG files and bundles finished PNGs into an ICO container, all in
 * memory. pngFile turns the pixels into scanlines, zlibStored wraps these in a zlib stream, and
 * putChunk frames each part with its length and checksum. icoFile takes PNGs that are already
 * built and copies their bytes unchanged. PNG numbers are big-endian and ICO numbers
 * little-endian, so the put helpers are not interchangeable.
 */
#include "ui/icon_files.h"

#include <algorithm>

namespace tesvindo {
namespace {

std::uint32_t crc32(const FileBytes& data, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < data.size(); ++i) {
    crc ^= data[i];
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied only when the bit shifted out is 1.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void putBig32(FileBytes& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void putLittle16(FileBytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putLittle32(FileBytes& out, std::uint32_t v) {
  putLittle16(out, v & 0xFFFFu);
  putLittle16(out, v >> 16);
}

void putChunk(FileBytes& png, const char* type, const FileBytes& data) {
  putBig32(png, static_cast<std::uint32_t>(data.size()));
  // The checksum starts here because a PNG chunk's CRC covers the type and the data but not the
  // length.
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putBig32(png, crc32(png, start));
}

// A zlib stream of stored (uncompressed) blocks: the icons are small.
FileBytes zlibStored(const FileBytes& raw) {
  FileBytes out{0x78, 0x01};
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
    const bool last = pos + n == raw.size();
    // A 64-pixel icon gives 64 * (1 + 256) = 16448 bytes, hence one block with the header 01 40 40
    // BF BF: the last-block flag, then the length and its complement, low byte first.
    out.insert(out.end(), {static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(n),
                           static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                           static_cast<std::uint8_t>(~n >> 8)});
    out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // Adler-32, taken over the uncompressed bytes and not over the block headers.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBig32(out, (b << 16) | a);
  return out;
}

}  // namespace

FileBytes pngFile(int size, const FileBytes& rgba) {
  FileBytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  FileBytes header;
  putBig32(header, size);
  putBig32(header, size);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
  putChunk(out, "IHDR", header);
  FileBytes raw;
  const std::size_t row = static_cast<std::size_t>(size) * 4;
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
  }
  putChunk(out, "IDAT", zlibStored(raw));
  putChunk(out, "IEND", {});
  return out;
}

FileBytes icoFile(const std::vector<int>& sizes, const std::vector<FileBytes>& pngs) {
  constexpr std::uint32_t kHeaderSize = 6;
  constexpr std::uint32_t kEntrySize = 16;
  FileBytes out;
  putLittle16(out, 0);  // reserved
  putLittle16(out, 1);  // an icon, not a cursor
  putLittle16(out, static_cast<std::uint32_t>(pngs.size()));
  // The first image follows the whole directory: three images give 6 + 16 * 3 = 54.
  auto offset = static_cast<std::uint32_t>(kHeaderSize + kEntrySize * pngs.size());
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    // Width and height 256 are written as 0.
    const auto side = static_cast<std::uint8_t>(sizes[i] & 0xFF);
    putLittle16(out, side | side << 8);
    putLittle16(out, 0);   // no palette, reserved
    putLittle16(out, 1);   // colour planes
    putLittle16(out, 32);  // bits per pixel
    putLittle32(out, static_cast<std::uint32_t>(pngs[i].size()));
    putLittle32(out, offset);
    offset += static_cast<std::uint32_t>(pngs[i].size());
  }
  for (const FileBytes& png : pngs) out.insert(out.end(), png.begin(), png.end());
  return out;
}

}  // namespace tesvindo
