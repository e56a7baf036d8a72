// Stages 3 and 9: the expansion log.

#include "base/files.h"
#include "pipeline/messages.h"
#include "pipeline/stages.h"

namespace tesvindo {
namespace {

constexpr std::string_view kLogName = "tesvindo.log";

}  // namespace

void fnWriteLog(std::string_view text, Progress& progress) {
  if (!fnSaveText(kLogName, text)) progress.sbProgress(kStageFailed, kMsgLogFailed);
}

}  // namespace tesvindo
