#pragma once
// How the pipeline and the batch driver tell the user how far they have come.

#include <string_view>

namespace tesvindo {

class Progress {
 public:
  virtual ~Progress() = default;
  // Stage 0 to 10 begins (0: a file starts; 10: a file or the batch ends), or -1: the
  // run failed. `message` (Shift-JIS; the two characters "\n" stand for a line break)
  // is appended to the status text when it is not empty.
  virtual void sbProgress(int stage, std::string_view message) = 0;
  // The run wrote the export file `path` (Shift-JIS, as joined from the definition
  // file's directory).
  virtual void sbExported(std::string_view /*path*/) {}
  // A failure message just reported names a line of the log, written at `logPath`.
  virtual void sbLogCited(std::string_view /*logPath*/) {}
};

}  // namespace tesvindo
