// Writes the program's icon as PNG files for the desktop's icon theme:
// DIR/SIZExSIZE/apps/tesvindo.png for every icon size. Used by the build.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/window/icon_pixels.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// `from` lets putChunk leave the bytes before it out of the sum; with nothing left to sum the
// result is 0.
std::uint32_t crc32(const Bytes& data, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < data.size(); ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Shifting makes the order independent of the build machine: 16 becomes 00 00 00 10.
void putBig32(Bytes& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

// Exactly four characters of `type` are copied, without the terminating null. With empty data, as
// for IEND, the chunk is 12 bytes: length 0, type and CRC.
void putChunk(Bytes& png, const char* type, const Bytes& data) {
  putBig32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putBig32(png, crc32(png, start));
}

// A zlib stream of stored (uncompressed) blocks: the icons are small.
Bytes zlibStored(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  std::size_t pos = 0;
  // The body runs before the test, so empty input still gets the final block a stream needs.
  do {
    // A stored block's length has 16 bits, so a 128-pixel image of 65664 bytes would be split into
    // 65535 and 129.
    const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
    const bool last = pos + n == raw.size();
    out.insert(out.end(), {static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(n),
                           static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                           static_cast<std::uint8_t>(~n >> 8)});
    out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // Both sums stay below 65521, so b fits the upper 16 bits of the result.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBig32(out, (b << 16) | a);
  return out;
}

// `rgba` must hold size * size * 4 bytes, top row first.
Bytes png(int size, const Bytes& rgba) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  putBig32(header, size);
  putBig32(header, size);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
  putChunk(out, "IHDR", header);
  Bytes raw;
  const std::size_t row = static_cast<std::size_t>(size) * 4;
  for (int y = 0; y < size; ++y) {
    // Each scanline starts with its filter type, so a row of 16 pixels takes 1 + 64 = 65 bytes.
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
  }
  putChunk(out, "IDAT", zlibStored(raw));
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace

// Returns 2 for wrong usage and 1 at the first file that fails; sizes written before that stay on
// disk.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  for (int size : tesvindo::kIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / name / "apps";
    // Needed before the stream is opened, since ofstream creates no directories; ones that already
    // exist are accepted, so the tool can be run again.
    std::filesystem::create_directories(dir);
    const Bytes bytes = png(size, tesvindo::iconPixels(size));
    std::ofstream file(dir / "tesvindo.png", std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A stream that could not be opened is in a failed state too, so it also ends up here.
    if (!file) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / "tesvindo.png").c_str());
      return 1;
    }
  }
  return 0;
}
