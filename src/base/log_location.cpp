#include "base/log_location.h"

#include "base/file_io.h"
#include "base/paths.h"

namespace tesvindo {
namespace {

constexpr std::string_view kLogName = "tesvindo.log";

// The bin folders of the system's prefixes, where the system's packages and local
// installs put programs (/bin/ stands for /usr/bin/ where they are two folders).
constexpr std::string_view kSystemBinDirs[] = {"/usr/bin/", "/usr/local/bin/", "/bin/"};

std::string_view withoutFinalSlash(std::string_view dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
  return dir;
}

}  // namespace

bool isInstalledProgramDir(std::string_view programDir, std::string_view installBinDir) {
  const std::string_view dir = withoutFinalSlash(programDir);
  for (std::string_view bin : kSystemBinDirs) {
    if (dir == withoutFinalSlash(bin)) return true;
  }
  return !installBinDir.empty() && dir == withoutFinalSlash(installBinDir);
}

std::string logFilePath(std::string_view installBinDir) {
  const std::string beside = programDir() + std::string(kLogName);
  if (!isInstalledProgramDir(programDir(), installBinDir) && isWritableDir(programDir())) {
    return beside;
  }
  const std::string cache = platform::userCacheDirectory();
  if (cache.empty()) return beside;
  return fnJoinPath(fnJoinPath(cache, "tesvindo", platform::systemPathRules()), kLogName,
                    platform::systemPathRules());
}

}  // namespace tesvindo
