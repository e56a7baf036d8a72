// The system interface on POSIX systems (Linux).

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/large_text.h"
#include "base/paths.h"
#include "base/platform.h"

namespace tesvindo::platform {
namespace {

int fdOf(FileHandle file) { return static_cast<int>(file); }

// The one place where a path of the program becomes the bytes the file system gets:
// its code page 932 names in UTF-8, as Linux names files. False for a path holding a
// zero byte, which names no file.
bool toSystem(std::string_view path, std::string& system) {
  if (path.find('\0') != std::string_view::npos) return false;
  system = utf8Path(path);
  return true;
}

// toSystem for a file that is looked for: when nothing is at its UTF-8 name but the
// path's own bytes name something (a name written in Shift-JIS bytes by an older
// program or unpacked so from an archive), those bytes.
bool toSystemFound(std::string_view path, std::string& system) {
  if (!toSystem(path, system)) return false;
  struct stat info;
  if (system == path || ::lstat(system.c_str(), &info) == 0 || errno != ENOENT) return true;
  const std::string own(path);
  if (::lstat(own.c_str(), &info) == 0) system = own;
  return true;
}

}  // namespace

std::string listedName(std::string_view name) { return utf8Path(name); }

std::string linkedFile(const std::string& path) {
  std::string current = path;
  // The system's own bound on links in a row; a longer chain is written as itself.
  for (int hop = 0; hop < 40; ++hop) {
    std::string system;
    struct stat info;
    if (!toSystem(current, system) || ::lstat(system.c_str(), &info) != 0 ||
        !S_ISLNK(info.st_mode)) {
      return current;
    }
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1,
                       '\0');
    const ssize_t length = ::readlink(system.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return current;
    target.resize(static_cast<std::size_t>(length));
    current = target.front() == '/' ? target : fnExtractDir(current, kPosixPaths) + target;
  }
  return path;
}

FileStatus fileStatus(const std::string& path) {
  FileStatus status;
  struct stat info;
  std::string system;
  if (!toSystemFound(path, system)) return status;
  if (::stat(system.c_str(), &info) != 0) {
    status.failed = errno != ENOENT && errno != ENOTDIR;
    return status;
  }
  status.kind = S_ISREG(info.st_mode)   ? FileKind::Regular
                : S_ISDIR(info.st_mode) ? FileKind::Directory
                                        : FileKind::Other;
  status.volume = static_cast<std::uint64_t>(info.st_dev);
  status.id = static_cast<std::uint64_t>(info.st_ino);
  status.mode = static_cast<unsigned>(info.st_mode & 07777);
  status.readOnly = (info.st_mode & S_IWUSR) == 0;
  status.size = static_cast<std::uint64_t>(info.st_size);
  return status;
}

bool makeDirectory(const std::string& path) {
  std::string system;
  return toSystem(path, system) && ::mkdir(system.c_str(), 0777) == 0;
}

bool listDirectory(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  std::string system;
  if (!toSystemFound(path, system)) return false;
  DIR* listing = ::opendir(system.c_str());
  if (listing == nullptr) return false;
  while (const dirent* entry = ::readdir(listing)) names.emplace_back(entry->d_name);
  ::closedir(listing);
  return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::string system;
  if (!toSystemFound(path, system)) return false;
  const int fd = ::open(system.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    reserveLargeText(bytes, static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool canOpenForReading(const std::string& path) {
  std::string system;
  if (!toSystemFound(path, system)) return false;
  const int fd = ::open(system.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool canCreateIn(const std::string& dir) {
  std::string system;
  return toSystem(dir, system) && ::access(system.c_str(), W_OK | X_OK) == 0;
}

FileHandle createNewFile(const std::string& path, bool& taken) {
  taken = false;
  std::string system;
  if (!toSystem(path, system)) return kNoFile;
  const int fd = ::open(system.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
  std::string source, target;
  return toSystem(from, source) && toSystem(to, target) &&
         ::rename(source.c_str(), target.c_str()) == 0;
}

bool removeFile(const std::string& path) {
  std::string system;
  return toSystem(path, system) && ::unlink(system.c_str()) == 0;
}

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

bool processGone(unsigned long pid) {
  // An id beyond what the system hands out names no process of ours either: it stays.
  if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX)) return false;
  // Signal 0 only asks; EPERM means a process of another user holds the id.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void keepTextsOnTheHeap() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 512 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

void releaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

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

ConsoleState prepareConsole() { return {}; }

void restoreConsole(const ConsoleState&) {}

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

bool showsEscapes(std::FILE* stream) { return isTerminal(stream); }

bool startedFromTerminal() { return isTerminal(stdout) || isTerminal(stderr); }

}  // namespace tesvindo::platform
