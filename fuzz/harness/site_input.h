#pragma once
// The pipeline target's input: a small site of up to four files in one byte string.
// The bytes up to the first zero byte are the definition file "def.txt"; each zero
// byte starts a further file, whose name runs to the first LF behind it and whose
// bytes follow that LF. Zero bytes in a definition file only end its text, so
// using them as separators costs the fuzzer nothing.

#include <string>
#include <string_view>
#include <vector>

namespace tesvindo::fuzz {

inline constexpr std::size_t kMaxSiteFiles = 4;
inline constexpr std::string_view kDefinitionName = "def.txt";

struct SiteFile {
  std::string name;  // relative, '/'-separated
  std::string_view bytes;
};

// The files of `input`, the definition file first; files beyond the fourth are
// dropped. A name that is empty, longer than 100 bytes, absolute, holds a backslash,
// a CR or a component that is empty, "." or ".." becomes "fileN.txt", so that every
// file lies inside the directory the site is written to.
std::vector<SiteFile> splitSite(std::string_view input);

// The input that splitSite reads as `files` (name, bytes), the first being the
// definition file, whatever its name.
std::string joinSite(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace tesvindo::fuzz
