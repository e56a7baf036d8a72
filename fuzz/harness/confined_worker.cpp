#include "harness/confined_worker.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)  // Landlock ABI 3 (Linux 6.2)
#endif

namespace tesvindo::fuzz {
namespace {

// Every right that changes the file system, as far as the kernel's Landlock ABI
// version `abi` knows them (a right it does not know cannot be named).
__u64 changeRights(long abi) {
  __u64 rights = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                 LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                 LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                 LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                 LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
  if (abi >= 2) rights |= LANDLOCK_ACCESS_FS_REFER;
  if (abi >= 3) rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
  return rights;
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Confines the calling thread; the reason when that fails, else empty.
std::string confineThisThread(const std::vector<std::string>& writable) {
  const long abi =
      syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  if (abi < 1) return systemError("Landlock is not available (Linux 5.13 or later, enabled)");
  landlock_ruleset_attr ruleset{};
  ruleset.handled_access_fs = changeRights(abi);
  const int rules =
      static_cast<int>(syscall(SYS_landlock_create_ruleset, &ruleset, sizeof ruleset, 0));
  if (rules < 0) return systemError("landlock_create_ruleset");
  std::string failure;
  for (const std::string& dir : writable) {
    landlock_path_beneath_attr beneath{};
    beneath.allowed_access = ruleset.handled_access_fs;
    beneath.parent_fd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (beneath.parent_fd < 0) {
      failure = systemError(dir);
      break;
    }
    const long added =
        syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0);
    ::close(beneath.parent_fd);
    if (added < 0) {
      failure = systemError("landlock_add_rule " + dir);
      break;
    }
  }
  // The thread gives up setuid gains, which Landlock requires of a confinement that
  // is not made with CAP_SYS_ADMIN.
  if (failure.empty() && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    failure = systemError("PR_SET_NO_NEW_PRIVS");
  }
  if (failure.empty() && syscall(SYS_landlock_restrict_self, rules, 0) != 0) {
    failure = systemError("landlock_restrict_self");
  }
  ::close(rules);
  return failure;
}

// Leaves the signals that arrive for the whole process (libFuzzer's timer, an
// interrupt) to the other threads; the worker keeps only those its own faults raise.
void blockProcessSignals() {
  sigset_t set;
  sigfillset(&set);
  for (const int own : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    sigdelset(&set, own);
  }
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

ConfinedWorker::ConfinedWorker(const std::vector<std::string>& writable)
    : thread_([this, writable] { serve(writable); }) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return started_; });
  if (!failure_.empty()) {
    std::fprintf(stderr, "Cannot confine the worker thread, so nothing runs: %s\n",
                 failure_.c_str());
    std::_Exit(2);
  }
}

ConfinedWorker::~ConfinedWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ConfinedWorker::run(const std::function<void()>& job) {
  std::unique_lock lock(mutex_);
  job_ = &job;
  changed_.notify_all();
  changed_.wait(lock, [this] { return job_ == nullptr; });
}

void ConfinedWorker::serve(const std::vector<std::string>& writable) {
  blockProcessSignals();
  const std::string failure = confineThisThread(writable);
  std::unique_lock lock(mutex_);
  failure_ = failure;
  started_ = true;
  changed_.notify_all();
  if (!failure.empty()) return;
  for (;;) {
    changed_.wait(lock, [this] { return job_ != nullptr || stopping_; });
    if (stopping_) return;
    lock.unlock();
    (*job_)();
    lock.lock();
    job_ = nullptr;
    changed_.notify_all();
  }
}

}  // namespace tesvindo::fuzz
