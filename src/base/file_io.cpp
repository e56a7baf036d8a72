#include "base/file_io.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>

#include "base/paths.h"

namespace tesvindo {
namespace {

using platform::FileKind;

// Where the last name of `path` starts: after its last separator, by the system's rules
// (a trail byte 0x5C of a double-byte character is no separator).
std::size_t nameStart(std::string_view path) {
  return fnExtractDir(path, platform::systemPathRules()).size();
}

constexpr std::string_view kTempStart = ".tesvindo-";
constexpr std::string_view kTempEnd = ".tmp";

// The temporary file with number `serial` next to `path`.
std::string tempName(const std::string& path, unsigned serial) {
  static const unsigned long pid = platform::processId();  // a system call each time
  return path.substr(0, nameStart(path)) + tempFileName(pid, serial);
}

// Reads the decimal number at the start of `text` as std::to_string writes it (no sign,
// no leading zero) up to `end`, and steps over it; false when there is none there or
// it exceeds `limit`.
bool readNumber(std::string_view& text, char end, std::uint64_t limit, std::uint64_t& value) {
  const std::size_t length = text.find(end);
  if (length == 0 || length == std::string_view::npos || length > 19) return false;
  if (text[0] == '0' && length > 1) return false;
  value = 0;
  for (std::size_t k = 0; k < length; ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(text[k] - '0');
  }
  text.remove_prefix(length);
  return value <= limit;
}

// Opens a new file next to `path` under a name no one else holds, and gives its path
// in `temp`; kNoFile on failure.
platform::FileHandle createTemp(const std::string& path, std::string& temp) {
  static std::atomic<unsigned> next{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = tempName(path, next++);
    bool taken = false;
    const platform::FileHandle file = platform::createNewFile(temp, taken);
    if (file != platform::kNoFile || !taken) return file;
  }
  return platform::kNoFile;
}

// The part of `path` after its last separator.
std::string_view lastName(std::string_view path) { return path.substr(nameStart(path)); }

std::uint64_t nameKey(std::string_view name) { return std::hash<std::string_view>()(name); }

// The directory part of `path`, without its last separator unless that is the root's
// ("/", "C:\").
std::string parentOf(const std::string& path) {
  const std::size_t start = nameStart(path);
  if (start == 0) return path;
  const bool root = start == 1 || (start >= 2 && path[start - 2] == ':');
  return path.substr(0, root ? start : start - 1);
}

}  // namespace

std::string tempFileName(unsigned long pid, unsigned serial) {
  return std::string(kTempStart) + std::to_string(pid) + "-" + std::to_string(serial) +
         std::string(kTempEnd);
}

bool tempFileOwner(std::string_view name, unsigned long& pid) {
  if (name.substr(0, kTempStart.size()) != kTempStart) return false;
  name.remove_prefix(kTempStart.size());
  std::uint64_t owner = 0, serial = 0;
  if (!readNumber(name, '-', std::numeric_limits<unsigned long>::max(), owner)) return false;
  name.remove_prefix(1);
  if (!readNumber(name, '.', std::numeric_limits<unsigned>::max(), serial)) return false;
  if (name != kTempEnd) return false;
  pid = static_cast<unsigned long>(owner);
  return true;
}

bool makeDir(const std::string& path) {
  const FileKind kind = statPath(path).kind;
  if (kind != FileKind::Missing) return kind == FileKind::Directory;
  // Someone else may have made it in between.
  return platform::makeDirectory(path) || statPath(path).kind == FileKind::Directory;
}

bool readFile(const std::string& path, std::string& bytes) {
  return platform::readWholeFile(path, bytes);
}

FileBatch::~FileBatch() {
  // The temporary files held open are closed first: Windows removes no open file.
  writer_.flush(false);
  for (const Entry& entry : entries_) {
    if (!entry.unchanged) platform::removeFile(entry.temp);
  }
}

namespace {

// Removes the temporary files among `names` (those of the folder `prefix`) whose
// process has ended, and their names: a run killed while it exported leaves them, and
// they would stay for ever, published with the pages. A process alive under the id
// (the run itself, another run, or one that took a dead run's id) keeps its files.
void removeDeadRunsFiles(const std::string& prefix, std::unordered_set<std::string>& names) {
  const unsigned long self = platform::processId();
  std::unordered_map<unsigned long, bool> gone;  // asked once per process
  for (auto name = names.begin(); name != names.end();) {
    unsigned long pid = 0;
    if (tempFileOwner(*name, pid) && pid != self) {
      const auto [known, fresh] = gone.try_emplace(pid, false);
      if (fresh) known->second = platform::processGone(pid);
      // A directory of that name is not removed.
      if (known->second && platform::removeFile(prefix + *name)) {
        name = names.erase(name);
        continue;
      }
    }
    ++name;
  }
}

}  // namespace

const FileBatch::Folder* FileBatch::folder(const std::string& dir, const std::string& prefix) {
  const auto known = folders_.find(dir);
  if (known != folders_.end()) return &known->second;
  const platform::FileStatus info = statPath(dir);
  if (info.kind != FileKind::Directory) return nullptr;
  Folder& added = folders_[dir];
  added.volume = info.volume;
  std::vector<std::string> names;
  if (platform::listDirectory(dir, names)) {
    // "." and ".." name no file, so a folder that lists nothing else holds none.
    for (auto& name : names) {
      if (name != "." && name != "..") added.names.insert(std::move(name));
    }
    added.listed = true;
    removeDeadRunsFiles(prefix, added.names);
  }
  return &added;
}

bool FileBatch::add(std::string path, std::string_view bytes) {
  if (path.find('\0') != std::string::npos) return false;
  // A link keeps being a link: what it leads to is replaced, as an editor saves it. A
  // folder that listed no file (one this batch made, say) holds no link to look for.
  const Folder* dir = folder(parentOf(path), path.substr(0, nameStart(path)));
  if (dir == nullptr || !dir->listed || !dir->names.empty()) {
    path = platform::linkedFile(path);
    dir = folder(parentOf(path), path.substr(0, nameStart(path)));
  }
  if (dir == nullptr) return false;
  platform::FileStatus old;
  const bool listed = dir->listed && dir->names.count(platform::listedName(lastName(path))) > 0;
  if (!dir->listed || listed) old = statPath(path);
  if (old.kind == FileKind::Directory) return false;
  // A rename replaces a file whatever its own permission says; a file the user made
  // read-only is refused here, as writing to it would be, whether or not it holds the
  // bytes already.
  if (old.kind == FileKind::Regular && old.readOnly) return false;
  // Only a file the listing shows under the target's own name counts as holding the
  // bytes: a lookup may find a file named in Shift-JIS bytes instead, which the new one
  // does not replace.
  if (old.kind == FileKind::Regular && listed) {
    // A file already there that holds the bytes stays untouched, so a rerun of an
    // unchanged site rewrites nothing; unless an earlier entry writes it first.
    const std::uint64_t file =
        std::hash<std::string>()(std::to_string(old.volume) + ':' + std::to_string(old.id));
    const bool targeted = targeted_.count(file) > 0;
    targeted_.add(file, 1);
    std::string current;
    if (!targeted && old.size == bytes.size() && readFile(path, current) && current == bytes) {
      names_.add(nameKey(lastName(path)), 1);
      entries_.push_back({std::move(path), std::string(), true});
      return true;
    }
  }
  std::string temp;
  const platform::FileHandle file = createTemp(path, temp);
  if (file == platform::kNoFile) return false;
  // The temporary file lies in its target's directory, so on that directory's file
  // system. A write that fails shows at commit, which puts in place only the entries
  // before it.
  writer_.write(entries_.size(), file, bytes, old, dir->volume);
  names_.add(nameKey(lastName(path)), 1);
  entries_.push_back({std::move(path), std::move(temp), false});
  return true;
}

bool FileBatch::written() { return writer_.failed() == std::string::npos; }

bool FileBatch::holdsTarget(const std::string& path) const {
  const std::string_view name = lastName(path);
  if (names_.count(nameKey(name)) == 0) return false;
  // The same name in the same directory, however the paths spell it.
  const platform::FileStatus dir = statPath(parentOf(path));
  if (dir.kind == FileKind::Missing) return false;
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return lastName(entry.target) == name &&
           platform::sameFile(dir, statPath(parentOf(entry.target)));
  });
}

std::size_t FileBatch::commit(bool durable, std::vector<bool>* unchanged) {
  const std::size_t failed = writer_.failed();
  const bool synced = writer_.flush(durable);
  std::size_t placed = 0;
  if (unchanged) unchanged->clear();
  while (synced && placed < entries_.size() && placed < failed) {
    const Entry& entry = entries_[placed];
    if (!entry.unchanged && !platform::replaceFile(entry.temp, entry.target)) {
      break;
    }
    if (unchanged) unchanged->push_back(entry.unchanged);
    ++placed;
  }
  for (std::size_t k = placed; k < entries_.size(); ++k) {
    if (!entries_[k].unchanged) platform::removeFile(entries_[k].temp);
  }
  entries_.clear();
  names_.clear();
  targeted_.clear();
  return placed;
}

}  // namespace tesvindo

namespace tesvindo {

std::string currentDir() { return platform::workingDirectory(); }

bool isWritableDir(const std::string& dir) { return platform::canCreateIn(dir); }

bool canRead(const std::string& path) { return platform::canOpenForReading(path); }

}  // namespace tesvindo
