// Stages 3 and 9: the expansion log. It is a diagnostic: replaced atomically, but not
// waited for on disk.

#include <system_error>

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

namespace {

// A log under this size is written at once: a thread would gain it nothing.
constexpr std::size_t kLogAlongsideBytes = std::size_t{1} << 20;

}  // namespace

LogWriting::LogWriting(std::string_view text, Run& run) : run_(run) {
  // The run's coding and paths are asked here: the thread only writes bytes.
  const std::string_view bytes = run.coding().written(text, bytes_);
  std::string path = run.logPath();
  if (bytes.size() >= kLogAlongsideBytes) {
    try {
      thread_ = std::thread([this, bytes, path] { ok_ = saveTextUnsynced(path, bytes); });
      return;
    } catch (const std::system_error&) {
      // No thread to be had: written at once.
    }
  }
  ok_ = saveTextUnsynced(path, bytes);
}

LogWriting::~LogWriting() {
  try {
    finish();
  } catch (...) {
    // Reporting the failure failed in turn (memory ran out): the run is ending anyway.
  }
}

void LogWriting::finish() {
  if (thread_.joinable()) thread_.join();
  if (!ok_) run_.progress().sbProgress(kStageFailed, kMsgLogFailed);
  ok_ = true;  // told once
}

}  // namespace tesvindo
