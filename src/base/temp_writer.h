#pragma once
// Writes temporary files on a thread of its own, so that a batch of many small files
// goes on finding and creating the next while the last ones are written and closed.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "base/platform.h"

namespace tesvindo {

class TempWriter {
 public:
  TempWriter() = default;
  TempWriter(const TempWriter&) = delete;
  TempWriter& operator=(const TempWriter&) = delete;
  // Finishes the writes under way and closes every file held.
  ~TempWriter();

  // Writes `bytes` to the new `file` (on `volume`), gives it the mode of `like` when
  // that is a regular file, and holds it until flush; entry `entry` of its batch. Small
  // texts are copied and written by the thread, large ones here and now (as every one
  // is when no thread can be started).
  void write(std::size_t entry, platform::FileHandle file, std::string_view bytes,
             const platform::FileStatus& like, std::uint64_t volume);

  // Waits for every write asked for; the lowest entry whose write failed (its file
  // closed, not removed), or npos when none did.
  std::size_t failed();

  // failed(), then with `durable` waits until every file held is on disk; closes them
  // all. False when the wait or a close fails.
  bool flush(bool durable);

 private:
  struct Job {
    std::size_t entry;
    platform::FileHandle file;
    std::string bytes;
    platform::FileStatus like;
    std::uint64_t volume;
  };
  // Writes, sets the mode and holds the file; false, with the file closed, on failure.
  bool perform(platform::FileHandle file, std::string_view bytes, const platform::FileStatus& like,
               std::uint64_t volume);
  void noteFailure(std::size_t entry);
  // Starts the thread unless it runs; false when no thread can be had.
  bool started();
  void run();

  std::mutex mutex_;
  std::condition_variable work_, idle_, room_;
  std::deque<Job> jobs_;
  bool busy_ = false;  // the thread is writing a job taken from the queue
  bool stop_ = false;
  std::size_t failed_ = std::string::npos;
  platform::PendingSync pending_;  // touched by the thread while it runs, else here
  std::thread thread_;
};

}  // namespace tesvindo
