/*
 * Cuts one byte string into a small site at its zero bytes, and builds such a string from files.
 * Names that could lead outside the target directory are replaced on the way. The bytes of each
 * file are views into the input, which must outlive them.
 */
#include "harness/site_input.h"

namespace tesvindo::fuzz {
namespace {

bool isSafeName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '/') return false;
  // The explicit length 3 keeps the zero byte in the set; without it the literal would end there.
  if (name.find_first_of(std::string_view("\\\r\0", 3)) != std::string_view::npos) return false;
  for (std::size_t start = 0;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

std::vector<SiteFile> splitSite(std::string_view input) {
  std::vector<SiteFile> files;
  std::size_t zero = input.find('\0');
  // Without a zero byte, zero is npos and the whole input is the definition.
  files.push_back({std::string(kDefinitionName), input.substr(0, zero)});
  while (zero != std::string_view::npos && files.size() < kMaxSiteFiles) {
    const std::size_t start = zero + 1;
    zero = input.find('\0', start);
    const std::string_view part =
        input.substr(start, zero == std::string_view::npos ? zero : zero - start);
    const std::size_t lf = part.find('\n');
    const std::string_view name = part.substr(0, lf);
    // A part without an LF is all name and gives an empty file.
    SiteFile file{std::string(name),
                  lf == std::string_view::npos ? std::string_view() : part.substr(lf + 1)};
    // The number is the file's index: a bad name right behind the definition becomes "file1.txt".
    if (!isSafeName(name)) file.name = "file" + std::to_string(files.size()) + ".txt";
    files.push_back(file);
  }
  return files;
}

std::string joinSite(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string input;
  for (std::size_t k = 0; k < files.size(); ++k) {
    // The first file's name is left out: "x" followed by a file "a.txt" holding "y" gives x, a
    // zero byte, "a.txt", LF, y.
    if (k > 0) input += '\0' + files[k].first + '\n';
    input += files[k].second;
  }
  return input;
}

}  // namespace tesvindo::fuzz
