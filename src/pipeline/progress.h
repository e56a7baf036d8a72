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
};

}  // namespace tesvindo
