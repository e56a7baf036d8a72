#include "base/log_location.h"

#include <cstdlib>
#include <string_view>

#include "base/file_io.h"
#include "base/paths.h"

namespace tesvindo {
namespace {

constexpr std::string_view kLogName = "tesvindo.log";

// The user's cache directory, ending in '/', or empty when none is named.
std::string cacheDir() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return fnJoinPath(xdg, "");
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return fnJoinPath(home, ".cache/");
  return {};
}

}  // namespace

std::string logFilePath() {
  const std::string beside = programDir() + std::string(kLogName);
  if (isWritableDir(programDir())) return beside;
  const std::string cache = cacheDir();
  if (cache.empty()) return beside;
  return cache + "tesvindo/" + std::string(kLogName);
}

}  // namespace tesvindo
