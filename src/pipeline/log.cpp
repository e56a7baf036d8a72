// Stages 3 and 9: the expansion log.

#include "base/files.h"
#include "base/log_location.h"
#include "pipeline/messages.h"
#include "pipeline/stages.h"

namespace tesvindo {

void writeLog(std::string_view text, Progress& progress) {
  if (!fnSaveText(logFilePath(), text)) progress.sbProgress(kStageFailed, kMsgLogFailed);
}

}  // namespace tesvindo
