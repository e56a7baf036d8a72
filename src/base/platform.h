#pragma once
// Every call the program makes into the operating system, behind one small interface:
// files and folders, the program's, the current and the user's cache directory, the
// console, and code page 932 text for display. platform_posix.cpp and
// platform_win32.cpp implement it; nothing else includes a system header.
//
// Paths are byte strings, never wide strings, whose names are each code page 932 bytes
// (the Shift-JIS of a definition file) or UTF-8 bytes (names from the system, and those
// of a UTF-8 definition file), told apart name by name (base/paths.h pathParts). Each
// system gets them in its own form only at the call: UTF-8 on POSIX, UTF-16 on Windows.
// Bytes that decode as no character pass as they are. A path holding a zero byte names
// no file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesvindo {

struct PathRules;

namespace platform {

enum class FileKind { Missing, Regular, Directory, Other };

// What a path names.
struct FileStatus {
  FileKind kind = FileKind::Missing;
  // With kind Missing: true when the path could not be looked at for another reason
  // than that nothing is there (no permission to search a folder, for one).
  bool failed = false;
  std::uint64_t volume = 0;  // the file system it lies on
  std::uint64_t id = 0;      // the file within that file system
  unsigned mode = 0;         // permission bits, where the system has them
  // The owner may not write it: on POSIX its owner write bit is off, on Windows it has
  // the read-only attribute.
  bool readOnly = false;
  std::uint64_t size = 0;  // bytes, of a regular file
};

// Looks at `path`, following links.
FileStatus fileStatus(const std::string& path);

// True when `a` and `b` are the same file.
inline bool sameFile(const FileStatus& a, const FileStatus& b) {
  return a.kind != FileKind::Missing && a.volume == b.volume && a.id == b.id;
}

// The name `name` (one name of a path) in the form listDirectory gives names in, so
// the two compare.
std::string listedName(std::string_view name);

// The file that writing to `path` reaches: the path itself, or, when it is a symbolic
// link, the file the link leads to (followed link by link, relative to the link's
// folder), whether that file exists yet or not.
std::string linkedFile(const std::string& path);

// Makes the one directory `path`; false when that fails, for whatever reason.
bool makeDirectory(const std::string& path);

// The names in the directory `path` (with "." and ".." where the system lists them);
// false when it cannot be listed.
bool listDirectory(const std::string& path, std::vector<std::string>& names);

// Reads every byte of the file at `path` into `bytes`, in binary; false on any error.
bool readWholeFile(const std::string& path, std::string& bytes);

// True when the file at `path` opens for reading.
bool canOpenForReading(const std::string& path);

// True when files can be created in the directory `dir` by this process.
bool canCreateIn(const std::string& dir);

// A file open for writing; kNoFile for none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// Creates the file at `path`, which must not exist yet, for writing in binary. kNoFile
// when it cannot; `taken` tells whether that is because something is there already.
FileHandle createNewFile(const std::string& path, bool& taken);

// Writes all of `bytes`.
bool writeAll(FileHandle file, std::string_view bytes);

// Gives the open `file` the permission bits of `like` (where the system has them).
bool copyMode(FileHandle file, const FileStatus& like);

// Closes `file`; false when the system reports that the writes before failed.
bool closeFile(FileHandle file);

// Waits until what was written through `file` is on disk: on POSIX everything written
// to its file system, on Windows the file itself.
bool waitForDisk(FileHandle file);

// Files just written, held until they are on disk. Each platform waits for the disk
// in one pass in its own way: POSIX syncs each file system once through one open file
// on it, Windows flushes every file (each at flush, or as soon as too many are open).
class PendingSync {
 public:
  PendingSync() = default;
  PendingSync(const PendingSync&) = delete;
  PendingSync& operator=(const PendingSync&) = delete;
  // Closes every file held.
  ~PendingSync();

  // Takes the written `file`, which lies on `volume`; it is closed now or by flush.
  // False when closing it now fails.
  bool hold(FileHandle file, std::uint64_t volume);

  // With `durable`, waits until every file held is on disk; closes them all. False when
  // the wait or a close fails.
  bool flush(bool durable);

 private:
  std::vector<std::pair<std::uint64_t, FileHandle>> files_;
  bool failed_ = false;  // a file flushed and closed early failed
};

// Puts the file `from` in the place of `to`, replacing a file there in one step.
bool replaceFile(const std::string& from, const std::string& to);

// Removes the file at `path`.
bool removeFile(const std::string& path);

// The current working directory, ending in a separator; the root when it cannot be told.
std::string workingDirectory();

// The directory of the running executable, ending in a separator; the working
// directory when it cannot be told.
std::string executableDirectory();

// The user's cache directory, ending in a separator; empty when the system names none.
std::string userCacheDirectory();

// The path rules of this system.
const PathRules& systemPathRules();

// This process's id.
unsigned long processId();

// True when no process with the id `pid` exists (any more); false when one does, or
// when that cannot be told.
bool processGone(unsigned long pid);

// Keeps texts of up to hundreds of megabytes on the heap, and the memory freed there
// with the process. Every stage leaves a new copy of the working text: placed where an
// earlier copy was freed it costs no page faults, placed in fresh memory it costs one a
// page. Left to itself, glibc maps every text of more than 32 MB afresh and gives it
// back when it is freed, so large runs would pay for every copy. Elsewhere nothing.
void keepTextsOnTheHeap();

// Hands the memory freed on the heap back to the system, where the allocator keeps it
// otherwise (glibc); elsewhere nothing.
void releaseFreedMemory();

// Asks that the whole pages of `size` bytes at `start` be backed by huge pages; a
// system without them, or one that refuses, changes nothing.
void adviseHugePages(void* start, std::size_t size);

// The first occurrence of `pattern` (not empty) in `text`, or npos; linear in the
// length of `text` however repetitive the two are.
std::size_t findBytes(std::string_view text, std::string_view pattern);

// The program's arguments after its name, as byte strings: on POSIX `argv` as it is
// (UTF-8 names); on Windows read again from the wide command line, so that names
// outside the ANSI code page arrive whole (as code page 932 where it can write them,
// else UTF-8).
std::vector<std::string> programArguments(int argc, char** argv);

// What prepareConsole changed, for restoreConsole to give back.
struct ConsoleState {
  unsigned outputCodePage = 0;  // the console's output code page before; 0: unchanged
};

// Prepares stdout and stderr for UTF-8 output written byte for byte (no line-end
// translation); on a Windows console, the UTF-8 output code page and escape sequences
// where the console takes them.
ConsoleState prepareConsole();

// Gives the console back what prepareConsole changed (on Windows its output code page,
// which the shell that started the program shares).
void restoreConsole(const ConsoleState& state);

// True when `stream` is a terminal or console.
bool isTerminal(std::FILE* stream);

// True when `stream` is a terminal that interprets escape sequences (the lamp bar's
// colours and its redraw in place): on POSIX every terminal; on Windows a console whose
// virtual terminal processing is on, as prepareConsole turns it on where the console
// can (Windows 10 and later).
bool showsEscapes(std::FILE* stream);

// True when the program was started from a terminal: on POSIX a terminal on stdout or
// stderr; on Windows a console on one of them that is shared with the program that
// started it (a shell), not one made for the program alone, as Explorer makes one for a
// console program.
bool startedFromTerminal();

}  // namespace platform
}  // namespace tesvindo
