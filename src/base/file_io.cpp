#include "base/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>

namespace tesvindo {
namespace {

// The temporary file with number `serial` next to `path`.
std::string tempName(const std::string& path, unsigned serial) {
  static const std::string pid = std::to_string(::getpid());  // a system call each time
  return path.substr(0, path.rfind('/') + 1) + ".tesvindo-" + pid + "-" + std::to_string(serial) +
         ".tmp";
}

// Opens a new file next to `path` under a name no one else holds, and gives its
// number; -1 on failure.
int createTemp(const std::string& path, unsigned& serial) {
  static std::atomic<unsigned> next{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    serial = next++;
    const int fd =
        ::open(tempName(path, serial).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The part of `path` after its last '/'.
std::string_view lastName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::uint64_t nameKey(std::string_view name) { return std::hash<std::string_view>()(name); }

// The directory part of `path`, without its last '/' unless that is the root's.
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool statPath(const std::string& path, struct stat& info) {
  if (path.find('\0') != std::string::npos) {
    errno = ENOENT;
    return false;
  }
  return ::stat(path.c_str(), &info) == 0;
}

bool makeDir(const std::string& path) {
  struct stat info;
  if (statPath(path, info)) return S_ISDIR(info.st_mode);
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  // Someone else may have made it in between.
  return errno == EEXIST && statPath(path, info) && S_ISDIR(info.st_mode);
}

bool readFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (path.find('\0') != std::string::npos) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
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

FileBatch::~FileBatch() {
  for (const Entry& entry : entries_) ::unlink(tempName(entry.target, entry.serial).c_str());
  for (const auto& [device, fd] : syncFds_) ::close(fd);
}

const FileBatch::Folder* FileBatch::folder(const std::string& dir) {
  const auto known = folders_.find(dir);
  if (known != folders_.end()) return &known->second;
  struct stat info;
  if (!statPath(dir, info) || !S_ISDIR(info.st_mode)) return nullptr;
  Folder& added = folders_[dir];
  added.device = info.st_dev;
  if (DIR* listing = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(listing)) added.names.emplace(entry->d_name);
    added.listed = true;
    ::closedir(listing);
  }
  return &added;
}

bool FileBatch::add(std::string path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) return false;
  const Folder* dir = folder(parentOf(path));
  if (dir == nullptr) return false;
  struct stat old;
  const bool exists =
      (!dir->listed || dir->names.count(std::string(lastName(path))) > 0) && statPath(path, old);
  if (exists && S_ISDIR(old.st_mode)) return false;
  unsigned serial = 0;
  const int fd = createTemp(path, serial);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  // A file being replaced keeps its mode.
  if (ok && exists && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  // One open file per file system is enough for syncfs to reach it; the temporary
  // file lies in its target's directory, so on that directory's file system.
  const bool keepOpen =
      ok && std::none_of(syncFds_.begin(), syncFds_.end(),
                         [&](const auto& known) { return known.first == dir->device; });
  if (keepOpen) syncFds_.emplace_back(dir->device, fd);
  if (!keepOpen) ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(tempName(path, serial).c_str());
    return false;
  }
  names_.add(nameKey(lastName(path)), 1);
  entries_.push_back({std::move(path), serial});
  return true;
}

bool FileBatch::holdsTarget(const std::string& path) const {
  const std::string_view name = lastName(path);
  if (names_.count(nameKey(name)) == 0) return false;
  // The same name in the same directory, however the paths spell it.
  struct stat dir, targetDir;
  if (!statPath(parentOf(path), dir)) return false;
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return lastName(entry.target) == name && statPath(parentOf(entry.target), targetDir) &&
           sameFile(dir, targetDir);
  });
}

std::size_t FileBatch::commit(bool durable) {
  bool synced = true;
  for (const auto& [device, fd] : syncFds_) {
    synced = (!durable || ::syncfs(fd) == 0) && synced;
    ::close(fd);
  }
  syncFds_.clear();
  std::size_t placed = 0;
  while (synced && placed < entries_.size() &&
         ::rename(tempName(entries_[placed].target, entries_[placed].serial).c_str(),
                  entries_[placed].target.c_str()) == 0) {
    ++placed;
  }
  for (std::size_t k = placed; k < entries_.size(); ++k) {
    ::unlink(tempName(entries_[k].target, entries_[k].serial).c_str());
  }
  entries_.clear();
  names_.clear();
  return placed;
}

}  // namespace tesvindo

namespace tesvindo {

std::string currentDir() {
  std::string dir(256, '\0');
  while (::getcwd(dir.data(), dir.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    dir.resize(dir.size() * 2);
  }
  dir.resize(dir.find('\0'));
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool isWritableDir(const std::string& dir) {
  return dir.find('\0') == std::string::npos && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

bool canRead(const std::string& path) {
  if (path.find('\0') != std::string::npos) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace tesvindo
