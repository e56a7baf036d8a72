// The parts of the system interface that are the same on every system.

#include "base/platform.h"

namespace tesvindo::platform {

PendingSync::~PendingSync() {
  for (const auto& [volume, file] : files_) closeFile(file);
}

bool PendingSync::flush(bool durable) {
  bool ok = !failed_;
  failed_ = false;
  for (const auto& [volume, file] : files_) {
    ok = (!durable || waitForDisk(file)) && ok;
    ok = closeFile(file) && ok;
  }
  files_.clear();
  return ok;
}

}  // namespace tesvindo::platform
