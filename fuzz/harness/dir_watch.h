#pragma once
// Tells whether the entries of one directory changed over a stretch of time (inotify).

#include <string>

namespace tesvindo::fuzz {

class DirWatch {
 public:
  // Watches `dir`. Ends the process with a message when it cannot.
  explicit DirWatch(const std::string& dir);
  ~DirWatch();
  DirWatch(const DirWatch&) = delete;
  DirWatch& operator=(const DirWatch&) = delete;

  // True when an entry of the directory was created, written, renamed or removed since
  // the last call (or since the watch began); starts the next stretch.
  bool changed();

 private:
  int fd_ = -1;
};

}  // namespace tesvindo::fuzz
