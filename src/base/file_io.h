#pragma once
// File access behind the file operations, on the system interface (base/platform.h).
// Paths are byte strings; a path holding a zero byte names no file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/key_counts.h"
#include "base/platform.h"
#include "base/temp_writer.h"

namespace tesvindo {

// What `path` names (platform::fileStatus).
inline platform::FileStatus statPath(const std::string& path) { return platform::fileStatus(path); }

// Makes the one directory `path` (its parent must exist); true when it is a
// directory afterwards.
bool makeDir(const std::string& path);

// Reads every byte of the file at `path` into `bytes`; false on any error.
bool readFile(const std::string& path, std::string& bytes);

// The name of the temporary file number `serial` of the process `pid`:
// ".tesvindo-PID-SERIAL.tmp", both numbers in decimal.
std::string tempFileName(unsigned long pid, unsigned serial);

// True when `name` is exactly a name tempFileName makes; `pid` receives its process.
bool tempFileOwner(std::string_view name, unsigned long& pid);

// Replaces files atomically, many at a time, waiting for the disk once. Each entry
// is written to a temporary file beside its target; commit renames them into place
// in the order they were added, so no target is ever seen half-written and a target
// whose entry fails keeps what it held. The first time the batch meets a directory it
// removes there the temporary files of processes that no longer exist (runs killed
// midway), and nothing else.
class FileBatch {
 public:
  FileBatch() = default;
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;
  // Removes the temporary files of entries not committed.
  ~FileBatch();

  // Writes `bytes` to a new temporary file in the directory of `path` (absolute; the
  // directory exists), with the mode of a file already at `path`. A file there that
  // holds `bytes` already is left as it is, not written again (unless an earlier entry
  // targets it too). False, with nothing left behind, when the file cannot be created,
  // `path` is a directory or a file there is read-only (platform::FileStatus::readOnly):
  // a file the user protected stays as it is, as it would were it opened for writing.
  // The bytes are written on the batch's writer thread: a write that fails ends the
  // batch there at commit, as a failure here would.
  bool add(std::string path, std::string_view bytes);

  // True when every text added so far is written; waits for the writes under way.
  bool written();

  // True when `path` is the target of an entry added: once that entry is in place a
  // directory cannot be made there.
  bool holdsTarget(const std::string& path) const;

  // With `durable`, first waits until every temporary file is on disk (in one pass);
  // then renames them into place in order. Returns how many are in
  // place: a rename that fails stops there, and the temporary files of that entry and
  // the later ones are removed. `unchanged`, when given, tells of each entry in place
  // whether its file was left as it was. The batch is empty afterwards.
  std::size_t commit(bool durable, std::vector<bool>* unchanged = nullptr);

 private:
  struct Entry {
    std::string target;
    std::string temp;  // its temporary file, beside the target
    bool unchanged;    // the target holds the bytes already: no temporary file
  };
  // A target directory as the batch first saw it: its file system and, when it could
  // be listed, the names it held, so a target known to be new needs no stat of its own.
  struct Folder {
    std::uint64_t volume = 0;
    bool listed = false;
    std::unordered_set<std::string> names;
  };
  // `dir` as parentOf gives it, `prefix` its path up to its names (a separator ending).
  const Folder* folder(const std::string& dir, const std::string& prefix);

  std::vector<Entry> entries_;
  std::unordered_map<std::string, Folder> folders_;
  KeyCounts names_;     // hashes of the last names of the targets
  KeyCounts targeted_;  // hashes of the files (volume, id) already targeted
  TempWriter writer_;   // writes the temporary files and holds them until they are on disk
};

}  // namespace tesvindo

namespace tesvindo {

// The current working directory, ending in '/'; "/" when it cannot be told.
std::string currentDir();

// True when files can be created in the directory `dir` by this process.
bool isWritableDir(const std::string& dir);

// True when the file at `path` opens for reading.
bool canRead(const std::string& path);

}  // namespace tesvindo
