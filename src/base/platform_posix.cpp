// The system interface on POSIX systems (Linux).

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/paths.h"
#include "base/platform.h"

namespace tesvindo::platform {
namespace {

// The system call would stop at the first zero byte, so "a\0b" would be looked up as "a", a
// different file.
bool holdsZero(const std::string& path) { return path.find('\0') != std::string::npos; }

int fdOf(FileHandle file) { return static_cast<int>(file); }

}  // namespace

FileStatus fileStatus(const std::string& path) {
  FileStatus status;
  struct stat info;
  if (holdsZero(path)) return status;
  if (::stat(path.c_str(), &info) != 0) {
    // ENOTDIR counts as absence too: for "a/b" where "a" is a regular file nothing can be there. A
    // refusal such as EACCES sets failed.
    status.failed = errno != ENOENT && errno != ENOTDIR;
    return status;
  }
  status.kind = S_ISREG(info.st_mode)   ? FileKind::Regular
                : S_ISDIR(info.st_mode) ? FileKind::Directory
                                        : FileKind::Other;
  status.volume = static_cast<std::uint64_t>(info.st_dev);
  status.id = static_cast<std::uint64_t>(info.st_ino);
  // Drops the file type bits and keeps the permissions with set-user-id, set-group-id and sticky,
  // the form copyMode hands to fchmod.
  status.mode = static_cast<unsigned>(info.st_mode & 07777);
  return status;
}

bool makeDirectory(const std::string& path) {
  // The process umask narrows 0777. A directory that exists already gives false as well.
  return !holdsZero(path) && ::mkdir(path.c_str(), 0777) == 0;
}

bool listDirectory(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  if (holdsZero(path)) return false;
  DIR* listing = ::opendir(path.c_str());
  if (listing == nullptr) return false;
  while (const dirent* entry = ::readdir(listing)) names.emplace_back(entry->d_name);
  ::closedir(listing);
  return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (holdsZero(path)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  // The size only saves reallocations. The loop reads until end of file, so a file that reports
  // size 0 or grows meanwhile is still read through.
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // Zero is the end of the file, a negative count an error. A directory opens but fails here,
      // at its first read.
      ok = got == 0;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // A read that broke off halfway leaves no partial contents with the caller.
  if (!ok) bytes.clear();
  return ok;
}

bool canOpenForReading(const std::string& path) {
  if (holdsZero(path)) return false;
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool canCreateIn(const std::string& dir) {
  // A new entry needs both the right to write the directory and the right to search it.
  return !holdsZero(dir) && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

FileHandle createNewFile(const std::string& path, bool& taken) {
  taken = false;
  if (holdsZero(path)) return kNoFile;
  // O_EXCL makes the test and the creation one step, so two processes cannot both create the file.
  // A symbolic link at the path counts as taken, even a dangling one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  taken = fd < 0 && errno == EEXIST;
  return fd < 0 ? kNoFile : fd;
}

bool writeAll(FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fdOf(file), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // write may accept only part of the bytes; the next round goes on with what is left.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool copyMode(FileHandle file, const FileStatus& like) {
  // fchmod is not narrowed by the umask, unlike the mode given to open, so the bits arrive
  // exactly.
  return ::fchmod(fdOf(file), static_cast<mode_t>(like.mode)) == 0;
}

bool closeFile(FileHandle file) { return ::close(fdOf(file)) == 0; }

bool PendingSync::hold(FileHandle file, std::uint64_t volume) {
  // One open file per file system is enough for syncfs to reach it.
  const bool known = std::any_of(files_.begin(), files_.end(),
                                 [&](const auto& held) { return held.first == volume; });
  // The file already held for this volume stands for this one too. Of files on volumes 5, 5 and 8,
  // the second is closed here and flush waits twice, once for each volume.
  if (known) return closeFile(file);
  files_.emplace_back(volume, file);
  return true;
}

bool waitForDisk(FileHandle file) { return ::syncfs(fdOf(file)) == 0; }

bool replaceFile(const std::string& from, const std::string& to) {
  // rename works only within one file system, so `from` has to be written on the one that holds
  // `to`.
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string workingDirectory() {
  std::string dir(256, '\0');
  while (::getcwd(dir.data(), dir.size()) == nullptr) {
    // ERANGE means the buffer is too small: 256 bytes become 512, then 1024. Another error, such
    // as a deleted directory, gives the root.
    if (errno != ERANGE) return "/";
    dir.resize(dir.size() * 2);
  }
  dir.resize(dir.find('\0'));
  // The root is "/" already and must not become "//".
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string executableDirectory() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink cuts a long target without notice and adds no terminator. A completely filled buffer
  // may therefore hold a cut path and is not used.
  if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
    const std::string_view exe(buffer, static_cast<std::size_t>(length));
    // Keeps the last slash: "/opt/x/run" gives "/opt/x/".
    return std::string(exe.substr(0, exe.rfind('/') + 1));
  }
  // Without /proc the working directory is the best stand-in there is.
  return workingDirectory();
}

std::string userCacheDirectory() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative or empty value is passed over and HOME is tried, so the cache never depends on the
  // working directory.
  if (xdg && xdg[0] == '/') return fnJoinPath(xdg, "");
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return fnJoinPath(home, ".cache/");
  return {};
}

const PathRules& systemPathRules() { return kPosixPaths; }

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

// The result is dropped because a refused hint leaves the memory usable with ordinary pages.
void adviseHugePages(void* start, std::size_t size) { ::madvise(start, size, MADV_HUGEPAGE); }

std::size_t findBytes(std::string_view text, std::string_view pattern) {
  // glibc's memmem (two-way search) stays linear on repetitive texts.
  const void* hit = ::memmem(text.data(), text.size(), pattern.data(), pattern.size());
  if (hit == nullptr) return std::string_view::npos;
  return static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

std::vector<std::string> programArguments(int argc, char** argv) {
  // With argc 0 there is no program name to skip; min then gives an empty range instead of one
  // that starts past its end.
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

void prepareConsole() {}

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

}  // namespace tesvindo::platform
