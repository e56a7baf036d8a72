/*
 * Serves the tests' requests to the system with Linux and POSIX calls. Code page 932 conversions
 * and fsPath share one iconv loop. runAndWait hands a shell command to the system and blocks,
 * while SteppedRun forks a child, keeps it stopped between slices and learns of its end through
 * waitpid. IdleProcess and SteppedRun note when their child has been waited for, so that later
 * calls leave its id alone. FileSizeLimit changes the whole process until its destructor runs.
 */
#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "support/system.h"

namespace tesvindo::test {
namespace {

// Converts with iconv; returns false at the first byte it cannot convert.
bool convert(const char* to, const char* from, std::string_view in, std::string& out) {
  // A failure to open the converter leaves `out` untouched; a later failure leaves in it what was
  // converted before the bad byte.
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
    // E2BIG only means that buf is full: src and left have moved on, so the loop continues. An
    // invalid or cut-off character gives another error and ends it.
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
  // Single quotes cannot hold a single quote, so each one closes the quoting, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::filesystem::path fsPath(std::string_view bytes) {
  // Name by name: UTF-8 as it is, any other in UTF-8 from code page 932 (as iconv reads
  // it), bytes it cannot read as they are.
  std::string path;
  std::size_t start = 0;
  // With <= the empty name after a final '/' gets its round too: for "a/" start is then 2, the
  // size, and nothing is added. Splitting before decoding works because 0x2F is never a trail byte
  // in code page 932.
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

// Builds one shell line. The && keeps the program from running in the wrong folder when cd fails;
// the shell's failure status is returned then. The redirections take effect after the cd, so
// relative output paths count from spawn.cwd.
int runAndWait(const Spawn& spawn) {
  std::string command;
  if (!spawn.cwd.empty()) command += "cd " + shellQuote(spawn.cwd) + " && ";
  command += "env";
  for (const auto& setting : spawn.environment) command += " " + shellQuote(setting);
  // Root would regain these capabilities when the program is executed; taking them out of the
  // bounding set prevents that.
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

bool setReadOnly(const std::string& path, bool readOnly) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  // Clears the write bits of owner, group and others, but gives back only the owner's: 0664
  // becomes 0444, then 0644.
  const mode_t mode = readOnly ? info.st_mode & ~mode_t{0222} : info.st_mode | S_IWUSR;
  return ::chmod(path.c_str(), mode & 07777) == 0;
}

bool isReadOnly(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

IdleProcess::IdleProcess() {
  const pid_t child = ::fork();
  if (child == 0) {
    // Gone with the test, should the test end first.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (;;) ::pause();
  }
  if (child > 0) id_ = static_cast<unsigned long>(child);
}

IdleProcess::~IdleProcess() { end(); }

void IdleProcess::end() {
  // After the wait the system may give the id to another process, so a second call, such as the
  // destructor's, must not signal it.
  if (id_ == 0 || ended_) return;
  const pid_t child = static_cast<pid_t>(id_);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ended_ = true;
}

bool SteppedRun::supported() { return true; }

SteppedRun::SteppedRun(const Spawn& spawn) {
  // Everything the child needs is made before fork: after it only calls that are safe
  // in a child of a process with threads.
  std::vector<std::string> arguments{spawn.program};
  arguments.insert(arguments.end(), spawn.arguments.begin(), spawn.arguments.end());
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.insert(environment.end(), spawn.environment.begin(), spawn.environment.end());
  // The pointers lead into the strings above, so both vectors must be complete before the first
  // pointer is taken.
  std::vector<char*> argv, envp;
  for (auto& argument : arguments) argv.push_back(argument.data());
  for (auto& setting : environment) envp.push_back(setting.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const std::string out = spawn.outPath.empty() ? "/dev/null" : spawn.outPath;
  const std::string err = spawn.errPath.empty() ? "/dev/null" : spawn.errPath;
  const pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0)
      ::_exit(127);
    if (!spawn.cwd.empty() && ::chdir(spawn.cwd.c_str()) != 0) ::_exit(127);
    // The program starts only when the test first lets it run.
    ::raise(SIGSTOP);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  // WUNTRACED also reports the child's own SIGSTOP. If its setup failed it has exited with 127
  // instead, and pid_ stays -1. A failing execve comes later and shows as status 127 after a step.
  if (::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status)) {
    pid_ = child;
  } else {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
}

SteppedRun::~SteppedRun() {
  if (pid_ > 0 && !ended_) kill();
}

// A child that ends during the slice keeps its id until waitpid collects it, so the SIGSTOP cannot
// hit another process. Waiting for the stop to be reported ensures that the child stands still
// when this returns true.
bool SteppedRun::step(int microseconds) {
  if (pid_ <= 0 || ended_) return false;
  const pid_t child = static_cast<pid_t>(pid_);
  ::kill(child, SIGCONT);
  ::usleep(static_cast<useconds_t>(microseconds));
  ::kill(child, SIGSTOP);
  int status = 0;
  if (::waitpid(child, &status, WUNTRACED) != child) return false;
  if (WIFSTOPPED(status)) return true;
  ended_ = true;
  if (WIFEXITED(status)) status_ = WEXITSTATUS(status);
  return false;
}

void SteppedRun::kill() {
  if (pid_ <= 0 || ended_) return;
  const pid_t child = static_cast<pid_t>(pid_);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ended_ = true;
}

// A file-size limit makes the write itself fail (EFBIG), even for root.
FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  saved_ = limit.rlim_cur;
  // Only the soft limit changes, so the destructor can raise it again. Child processes inherit it.
  limit.rlim_cur = bytes;
  // By default SIGXFSZ ends the process, so it is ignored before the limit takes effect.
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
