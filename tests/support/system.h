#pragma once
// What the tests ask of the operating system, beside the program's own system
// interface: temporary folders, programs run in a child process, permission bits, a
// limit on the size of written files, and code page 932 conversions. system_posix.cpp
// and system_win32.cpp implement it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo::test {

// The file system path of the byte string `bytes`, read as the program reads paths:
// a name that is UTF-8 throughout as UTF-8, any other as code page 932 (on Linux
// written in UTF-8 then).
std::filesystem::path fsPath(std::string_view bytes);

// The byte string of `path`, with '/' between its names, as the program writes paths
// (on Windows: code page 932 where it can write every character, else UTF-8).
std::string pathBytes(const std::filesystem::path& path);

// The folder `dir` as a program that runs in it shows its current directory: the real
// path in UTF-8, ending in a separator (on Windows written as `slashed` writes it).
std::string currentDirectoryAsSeen(const std::string& dir);

// On Windows, where paths in messages hold '\' or '/' as the path rules join them, the
// text with every separator written '/', so messages compare whatever the separator;
// elsewhere the text as it is. `slashed` takes UTF-8, `slashedSjis` Shift-JIS (whose
// trail byte 0x5C stays).
std::string slashed(std::string_view utf8);
std::string slashedSjis(std::string_view sjis);

// Makes a new, empty folder in the system's temporary folder; its path ends in '/'.
// Empty when that fails.
std::string makeTempDirectory();

// The path of the running test program, as the system gives it.
std::string runningExecutable();

// True when a file whose name on disk is bytes that are no UTF-8 (as the checked-in
// code page 932 names are on Linux) opens by those bytes. Windows reads such a name
// from a Linux disk, or a checkout, as something else.
bool byteNamesOnDisk();

// True when the tests run under Wine rather than on Windows or Linux.
bool underWine();

// A program to run and where its output goes.
struct Spawn {
  std::string program;
  std::vector<std::string> arguments;
  std::string cwd;                       // empty: the current directory
  std::vector<std::string> environment;  // NAME=VALUE settings added to the test's own
  std::string outPath, errPath;          // files for stdout and stderr; empty: discarded
  // Windows only: stdout and stderr are the test's console instead (its screen buffer),
  // as in a command prompt.
  bool onConsole = false;
  // Runs without the power to override file permissions (where a system has it).
  bool withoutOverride = false;
};

// Runs `spawn` and waits for it; its exit status, or -1 when it did not exit normally.
// Standard input is empty.
int runAndWait(const Spawn& spawn);

// True when files carry POSIX permission bits that bind the program (on Windows, and
// under Wine, which runs as the user that owns every file, they do not).
bool permissionBitsBind();

// Sets the permission bits of `path`; false when the system has none or refuses.
bool setMode(const std::string& path, unsigned mode);

// The permission bits of `path`; 0 when they cannot be told.
unsigned modeOf(const std::string& path);

// Makes the file at `path` read-only, or writable again by its owner: on POSIX its
// write bits, on Windows its read-only attribute. False when the system refuses.
bool setReadOnly(const std::string& path, bool readOnly);

// True when the file at `path` is read-only as setReadOnly makes it.
bool isReadOnly(const std::string& path);

// A child process that stands still until `end` ends it. Its id stays its own while
// this lives, ended or not: Windows keeps an id while a handle to the process is open,
// Linux hands ids out in turn and comes back to one only after the whole range.
class IdleProcess {
 public:
  IdleProcess();
  // Ends it, if it still runs.
  ~IdleProcess();
  IdleProcess(const IdleProcess&) = delete;
  IdleProcess& operator=(const IdleProcess&) = delete;
  // 0 when no process could be started.
  unsigned long id() const { return id_; }
  // Ends the process and waits until it has ended.
  void end();

 private:
  unsigned long id_ = 0;
  bool ended_ = false;
  [[maybe_unused]] void* handle_ = nullptr;  // Windows: the process, held open
};

// A program in a child process that the test lets run a little at a time, looking at
// what it has done while it stands still, and may kill at any such moment. POSIX only:
// elsewhere `started` is false.
class SteppedRun {
 public:
  // True where a child can be run so.
  static bool supported();
  // Starts `spawn` stopped (its outPath and errPath are honoured, its arguments too).
  explicit SteppedRun(const Spawn& spawn);
  // Kills a child still there and waits for it.
  ~SteppedRun();
  SteppedRun(const SteppedRun&) = delete;
  SteppedRun& operator=(const SteppedRun&) = delete;

  bool started() const { return pid_ > 0; }
  unsigned long id() const { return static_cast<unsigned long>(pid_); }
  // Lets the child run for a slice of `microseconds`, then stops it again; false when it
  // has ended meanwhile (its exit status is then `status`).
  bool step(int microseconds);
  // Kills the stopped child with SIGKILL and waits for it.
  void kill();
  // The exit status of a child that ended by itself; -1 otherwise (killed, or still
  // there).
  int status() const { return status_; }

 private:
  long pid_ = -1;
  bool ended_ = false;
  int status_ = -1;
};

// While it lives, a write that would make a file larger than `bytes` fails. `active`
// is false where the system cannot limit that.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
  std::uint64_t saved_ = 0;
  void (*savedHandler_)(int) = nullptr;
};

// UTF-8 to code page 932; false at a character code page 932 lacks.
bool utf8ToCp932(std::string_view utf8, std::string& sjis);

// One code page 932 character (or a byte) to UTF-8; false when it does not decode.
bool cp932ToUtf8(std::string_view sjis, std::string& utf8);

}  // namespace tesvindo::test
