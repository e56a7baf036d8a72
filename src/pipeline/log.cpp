// Stages 3 and 9: the expansion log. It is a diagnostic: replaced atomically, but not
// waited for on disk.

#include "base/files.h"
#include "base/log_location.h"
#include "pipeline/messages.h"
#include "pipeline/stages.h"

namespace tesvindo {

void writeLog(std::string_view text, Progress& progress) {
  if (!saveTextUnsynced(logFilePath(), text)) progress.sbProgress(kStageFailed, kMsgLogFailed);
}

}  // namespace tesvindo
