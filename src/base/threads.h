#pragma once
// Work shared out over the threads the machine runs at once: the scans and the
// conversion of texts of megabytes, cut into parts that threads claim in turn.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace tesvindo {

// The threads for `parts` parts: one per part, at most `maxThreads` (0: as many as
// the machine runs at once).
inline std::size_t threadsFor(std::size_t parts, std::size_t maxThreads = 0) {
  if (parts < 2) return parts;
  // Asked once: the C library reads the system's files to answer.
  static const std::size_t machine = std::max(1u, std::thread::hardware_concurrency());
  return std::min(parts, maxThreads == 0 ? machine : maxThreads);
}

// Runs `work` on up to `threads` - 1 threads of its own while the calling thread runs
// `own`, and returns once all have ended. Fewer threads start when the system has no
// more to give, so the work must be shared so that `own` does what no thread took
// (a queue that all claim from). `work` catches what it throws; what `own` throws
// passes on once the threads are joined.
template <class Work, class Own>
void alongside(std::size_t threads, const Work& work, const Own& own) {
  std::vector<std::thread> started;
  // The threads are joined however `own` ends.
  struct Join {
    std::vector<std::thread>& threads;
    ~Join() {
      for (auto& thread : threads) thread.join();
    }
  } join{started};
  try {
    while (started.size() + 1 < threads) started.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: those there are, and this one, do it all.
  }
  own();
}

// Runs `work(k)` for each part k of `parts`, the parts claimed in turn by up to
// threadsFor(parts, maxThreads) threads, the calling thread among them.
template <class Work>
void eachPart(std::size_t parts, std::size_t maxThreads, const Work& work) {
  std::atomic<std::size_t> next{0};
  const auto claim = [&] {
    for (std::size_t k = next.fetch_add(1); k < parts; k = next.fetch_add(1)) work(k);
  };
  alongside(threadsFor(parts, maxThreads), claim, claim);
}

}  // namespace tesvindo
