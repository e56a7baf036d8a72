#include "base/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tesvindo {
namespace {

// Opens a new file next to `path` under a name no one else holds; -1 on failure.
int createTemp(const std::string& path, std::string& temp) {
  static std::atomic<unsigned> serial{0};
  const std::string dir = path.substr(0, path.rfind('/') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp =
        dir + ".tesvindo-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// Writes, keeps the mode of a file being replaced and flushes to disk, so that the
// rename never exposes a file whose bytes are not all there.
bool fillTemp(int fd, const std::string& path, std::string_view bytes) {
  if (!writeAll(fd, bytes)) return false;
  struct stat old;
  if (statPath(path, old) && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
    return false;
  }
  return ::fsync(fd) == 0;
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

bool replaceFile(const std::string& path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) return false;
  std::string temp;
  const int fd = createTemp(path, temp);
  if (fd < 0) return false;
  bool ok = fillTemp(fd, path, bytes);
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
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
