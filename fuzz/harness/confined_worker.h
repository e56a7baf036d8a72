#pragma once
// A thread that may change the file system only beneath the directories it is given,
// which the kernel enforces (Landlock): whatever its jobs attempt, no file or directory
// elsewhere is created, written, truncated, renamed or removed; such a call fails with
// EACCES. Reading is not confined. Only the worker thread is confined: the thread that
// starts it, and libFuzzer there, keep every right.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tesvindo::fuzz {

class ConfinedWorker {
 public:
  // Starts the thread and confines it to `writable` (existing directories). Ends the
  // process with a message when the kernel cannot confine it: nothing runs unconfined.
  explicit ConfinedWorker(const std::vector<std::string>& writable);
  ~ConfinedWorker();
  ConfinedWorker(const ConfinedWorker&) = delete;
  ConfinedWorker& operator=(const ConfinedWorker&) = delete;

  // Runs `job` on the worker thread and returns when it has finished.
  void run(const std::function<void()>& job);

 private:
  void serve(const std::vector<std::string>& writable);

  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* job_ = nullptr;  // the job to run, until it has run
  bool started_ = false, stopping_ = false;
  std::string failure_;  // why the thread could not be confined
  std::thread thread_;
};

}  // namespace tesvindo::fuzz
