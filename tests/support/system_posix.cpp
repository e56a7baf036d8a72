#include <iconv.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "support/system.h"

namespace tesvindo::test {
namespace {

// Converts with iconv; returns false at the first byte it cannot convert.
bool convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buf[256];
  bool ok = true;
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, dst - buf);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  return ok;
}

// `word` quoted for the shell.
std::string shellQuote(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::filesystem::path fsPath(std::string_view bytes) {
  // Name by name: UTF-8 as it is, any other in UTF-8 from code page 932 (as iconv reads
  // it), bytes it cannot read as they are.
  std::string path;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find('/', start), bytes.size());
    const std::string_view name = bytes.substr(start, end - start);
    std::string utf8;
    const bool isUtf8 = convert("UTF-8", "UTF-8", name, utf8);
    path += isUtf8 || !convert("UTF-8", "CP932", name, utf8) ? std::string(name) : utf8;
    if (end < bytes.size()) path += '/';
    start = end + 1;
  }
  return std::filesystem::path(path);
}

std::string pathBytes(const std::filesystem::path& path) { return path.generic_string(); }

std::string currentDirectoryAsSeen(const std::string& dir) {
  return std::filesystem::canonical(dir).string() + "/";
}

std::string slashed(std::string_view utf8) { return std::string(utf8); }

std::string slashedSjis(std::string_view sjis) { return std::string(sjis); }

std::string makeTempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tesvindo-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern + "/";
}

std::string runningExecutable() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

int runAndWait(const Spawn& spawn) {
  std::string command;
  if (!spawn.cwd.empty()) command += "cd " + shellQuote(spawn.cwd) + " && ";
  command += "env";
  for (const auto& setting : spawn.environment) command += " " + shellQuote(setting);
  if (spawn.withoutOverride && ::geteuid() == 0) {
    command += " setpriv --bounding-set=-dac_override,-dac_read_search";
  }
  command += " " + shellQuote(spawn.program);
  for (const auto& argument : spawn.arguments) command += " " + shellQuote(argument);
  command += " > " + (spawn.outPath.empty() ? std::string("/dev/null") : shellQuote(spawn.outPath));
  command +=
      " 2> " + (spawn.errPath.empty() ? std::string("/dev/null") : shellQuote(spawn.errPath));
  command += " < /dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool permissionBitsBind() { return true; }

bool byteNamesOnDisk() { return true; }

bool underWine() { return false; }

bool setMode(const std::string& path, unsigned mode) {
  return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

unsigned modeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0;
}

// A file-size limit makes the write itself fail (EFBIG), even for root.
FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  saved_ = limit.rlim_cur;
  limit.rlim_cur = bytes;
  savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  if (!active_) std::signal(SIGXFSZ, savedHandler_);
}

FileSizeLimit::~FileSizeLimit() {
  if (!active_) return;
  struct rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = saved_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, savedHandler_);
}

bool utf8ToCp932(std::string_view utf8, std::string& sjis) {
  return convert("CP932", "UTF-8", utf8, sjis);
}

bool cp932ToUtf8(std::string_view sjis, std::string& utf8) {
  return convert("UTF-8", "CP932", sjis, utf8);
}

}  // namespace tesvindo::test
