// Writes the program's icon: DIR/SIZExSIZE/apps/tesvindo.png for every icon size, for
// the desktop's icon theme, and DIR/tesvindo.ico with all sizes, for the Windows
// executable's resources. Used by the build; runs on the build machine.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/icon_files.h"
#include "ui/icon_pixels.h"

namespace {

bool writeFile(const std::filesystem::path& path, const tesvindo::FileBytes& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root(argv[1]);
  std::vector<int> sizes;
  std::vector<tesvindo::FileBytes> pngs;
  for (int size : tesvindo::kIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = root / name / "apps";
    std::filesystem::create_directories(dir);
    sizes.push_back(size);
    pngs.push_back(tesvindo::pngFile(size, tesvindo::iconPixels(size)));
    if (!writeFile(dir / "tesvindo.png", pngs.back())) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / "tesvindo.png").c_str());
      return 1;
    }
  }
  if (!writeFile(root / "tesvindo.ico", tesvindo::icoFile(sizes, pngs))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (root / "tesvindo.ico").c_str());
    return 1;
  }
  return 0;
}
