#include "base/temp_writer.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tesvindo {
namespace {

// Texts up to this size go to the thread as copies; a larger one costs more to copy
// than its write saves.
constexpr std::size_t kCopiedBytes = 64 << 10;

// Jobs queued before the waiting thread is woken: one wake-up per file would cost the
// batch a system call per file.
constexpr std::size_t kWakeAfter = 16;

// The most jobs queued: each holds an open file and a copy of its text, so a thread that
// falls behind (large texts, a slow disk) makes the batch wait rather than run out of
// file handles.
constexpr std::size_t kMostQueued = 64;

}  // namespace

TempWriter::~TempWriter() { flush(false); }

bool TempWriter::perform(platform::FileHandle file, std::string_view bytes,
                         const platform::FileStatus& like, std::uint64_t volume) {
  bool ok = platform::writeAll(file, bytes);
  // A file being replaced keeps its mode.
  if (ok && like.kind == platform::FileKind::Regular) ok = platform::copyMode(file, like);
  if (ok) return pending_.hold(file, volume);
  platform::closeFile(file);
  return false;
}

void TempWriter::noteFailure(std::size_t entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  failed_ = std::min(failed_, entry);
}

bool TempWriter::started() {
  if (thread_.joinable()) return true;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    return false;  // no thread to be had: the texts are written here
  }
  return true;
}

void TempWriter::write(std::size_t entry, platform::FileHandle file, std::string_view bytes,
                       const platform::FileStatus& like, std::uint64_t volume) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (bytes.size() <= kCopiedBytes && started()) {
    if (jobs_.size() >= kMostQueued) {
      work_.notify_one();
      room_.wait(lock, [this] { return jobs_.size() < kMostQueued; });
    }
    jobs_.push_back({entry, file, std::string(bytes), like, volume});
    const bool wake = !busy_ && jobs_.size() >= kWakeAfter;
    lock.unlock();
    if (wake) work_.notify_one();
    return;
  }
  lock.unlock();
  // The thread holds files too: it is done before this one is held.
  failed();
  if (!perform(file, bytes, like, volume)) noteFailure(entry);
}

std::size_t TempWriter::failed() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!jobs_.empty()) work_.notify_one();
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  return failed_;
}

bool TempWriter::flush(bool durable) {
  failed();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
  stop_ = false;
  failed_ = std::string::npos;
  return pending_.flush(durable);
}

void TempWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    lock.unlock();
    room_.notify_one();
    const bool ok = perform(job.file, job.bytes, job.like, job.volume);
    lock.lock();
    busy_ = false;
    if (!ok) failed_ = std::min(failed_, job.entry);
    if (jobs_.empty()) idle_.notify_all();
  }
}

}  // namespace tesvindo
