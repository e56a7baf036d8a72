/*
 * Drains an inotify queue to tell whether anything happened in a directory since the last drain.
 */
#include "harness/dir_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tesvindo::fuzz {

// Non-blocking, because changed() reads until nothing is left and would otherwise hang on a quiet
// directory.
DirWatch::DirWatch(const std::string& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  constexpr unsigned kChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                                IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
  if (fd_ < 0 || inotify_add_watch(fd_, dir.c_str(), kChanges) < 0) {
    std::perror(("Cannot watch " + dir).c_str());
    std::_Exit(2);
  }
}

DirWatch::~DirWatch() { ::close(fd_); }

bool DirWatch::changed() {
  alignas(inotify_event) char events[4096];
  // The loop empties the queue, as an event left in it would count for the next stretch.
  bool any = false;
  while (::read(fd_, events, sizeof events) > 0) any = true;
  return any;
}

}  // namespace tesvindo::fuzz
