/*
 * Picks the log's path by probing directories on each call; it creates neither file nor directory.
 */
#include "base/log_location.h"

#include <string_view>

#include "base/file_io.h"
#include "base/paths.h"

namespace tesvindo {
namespace {

constexpr std::string_view kLogName = "tesvindo.log";

}  // namespace

std::string logFilePath() {
  // Plain concatenation suffices because programDir() ends in '/'.
  const std::string beside = programDir() + std::string(kLogName);
  if (isWritableDir(programDir())) return beside;
  const std::string cache = platform::userCacheDirectory();
  if (cache.empty()) return beside;
  // The cache path may lack a final separator, so fnJoinPath supplies it: "/c" gives
  // "/c/tesvindo/tesvindo.log".
  return fnJoinPath(fnJoinPath(cache, "tesvindo", platform::systemPathRules()), kLogName,
                    platform::systemPathRules());
}

}  // namespace tesvindo
