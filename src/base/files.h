#pragma once
// File operations over Shift-JIS texts. Failures are false results; only the
// embedded-text fallback of fnLoadText throws (EResourceMissing).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "base/lines.h"  // fnSplitText, for the callers that split loaded texts

namespace tesvindo {

// Resolves `path` in place (fnFullPath) and tells whether a regular file is there.
bool fnFileExists(std::string& path);

// Resolves `path` in place (fnFullPath) and tells whether a directory is there.
bool fnDirExists(std::string& path);

// Makes sure the directory exists, creating missing parents outermost first.
bool fnForceDir(std::string_view dir);

// Loads the file at `path` (not resolved here) by the line rules. When no file is
// there, returns fnLoadResText(path, text) and lets its EResourceMissing pass.
// `text` is empty unless loading worked.
bool fnLoadText(std::string_view path, std::string& text);

// What a load met in a file's bytes that its text does not show.
struct LoadNotes {
  std::size_t cutLine = 0;  // the 1-based line on which a zero byte ended the text; 0: none
  bool utf16 = false;       // the file began with a UTF-16 byte-order mark
};

// fnLoadText, telling `notes` what it met. A file that begins with a UTF-16 byte-order
// mark (either order) is read as UTF-16: its text is the UTF-8 form, after a UTF-8
// byte-order mark, so that it reads as any UTF-8 file does.
bool fnLoadText(std::string_view path, std::string& text, LoadNotes& notes);

// Writes `text` by the line rules to the resolved `path`, creating its directory.
// The file is replaced atomically and durably: a failed write leaves the old file as
// it was, and the new one is on disk before it takes the old one's place.
bool fnSaveText(std::string_view path, std::string_view text);

// fnSaveText without waiting for the disk: still atomic, but a system crash soon
// after may lose the new text. For diagnostics such as the log.
bool saveTextUnsynced(std::string_view path, std::string_view text);

// Texts saved together: commit has the effect of fnSaveText on each, in order, but
// waits for the disk once.
class SaveBatch {
 public:
  // Writes `text` by the line rules to a temporary file beside the resolved `path`,
  // making its directory; nothing takes a target's place before commit. After a text
  // that cannot be written, later ones are ignored.
  void add(std::string_view path, std::string_view text);

  // Puts the texts added in place, in order, and empties the batch. Returns how many
  // were saved: when text k cannot be (its directory cannot be made, its file is
  // read-only or cannot be written or put in place), texts 0 to k-1 are in place as if
  // saved one by one, and text k and the later ones are not written and leave no
  // temporary file. Without `durable` it does not wait for the disk. A file that held
  // its text already is left untouched (FileBatch::add); `unchanged`, when given, tells
  // of each text in place whether that was so.
  std::size_t commit(bool durable = true, std::vector<bool>* unchanged = nullptr);

 private:
  FileBatch files_;
  std::unordered_set<std::string> ready_;  // directories made or found for this batch
  bool failed_ = false;
};

}  // namespace tesvindo
