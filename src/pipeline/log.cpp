// Stages 3 and 9: the expansion log. It is a diagnostic: replaced atomically, but not
// waited for on disk.

#include "base/files.h"
#include "pipeline/messages.h"
#include "pipeline/run.h"
#include "pipeline/stages.h"

namespace tesvindo {

void writeLog(std::string_view text, Run& run) {
  std::string bytes;
  if (!saveTextUnsynced(run.logPath(), run.coding().written(text, bytes))) {
    run.progress().sbProgress(kStageFailed, kMsgLogFailed);
  }
}

}  // namespace tesvindo
