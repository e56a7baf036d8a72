#include "base/files.h"

#include "base/bytes.h"
#include "base/file_io.h"
#include "base/lines.h"
#include "base/paths.h"
#include "base/restext.h"
#include "base/utf8.h"

namespace tesvindo {

bool fnFileExists(std::string& path) {
  path = fnFullPath(path);
  return statPath(path).kind == platform::FileKind::Regular;
}

bool fnDirExists(std::string& path) {
  path = fnFullPath(path);
  return statPath(path).kind == platform::FileKind::Directory;
}

namespace {

// fnForceDir, refusing to make a directory where a file of `pending` is to go: saved
// one by one, that file would already be there.
bool forceDir(std::string_view dir, const FileBatch* pending) {
  std::string full(dir);
  if (fnDirExists(full)) return true;
  // Every prefix that ends before a separator is a directory to have, outermost first.
  // Prefixes that end in a separator themselves (a trailing or doubled one) name the
  // same directory as the one before and are skipped. Windows paths may hold both
  // separators; a trail byte 0x5C is none.
  // The walk goes by the parts of the path, so the trail byte 0x5C of a name such as
  // "表" never ends a prefix.
  const PathRules& rules = platform::systemPathRules();
  std::size_t end = 0;         // of the prefix walked so far
  bool afterSeparator = true;  // the prefix is empty or ends in a separator
  // Makes the prefix walked so far, unless it names the directory before it again.
  const auto makePrefix = [&]() {
    if (afterSeparator || (rules.colonEndsDir && full[end - 1] == ':')) return true;
    const std::string prefix = full.substr(0, end);
    return !(pending && pending->holdsTarget(prefix)) && makeDir(prefix);
  };
  for (const PathPart& part : pathParts(full)) {
    if (part.separator && !makePrefix()) return false;
    afterSeparator = part.separator;
    end += part.bytes.size();
  }
  return makePrefix();
}

}  // namespace

bool fnForceDir(std::string_view dir) { return forceDir(dir, nullptr); }

bool fnLoadText(std::string_view path, std::string& text) {
  LoadNotes notes;
  return fnLoadText(path, text, notes);
}

bool fnLoadText(std::string_view path, std::string& text, LoadNotes& notes) {
  notes = {};
  text.clear();
  const std::string name(path);
  const platform::FileStatus info = statPath(name);
  if (info.failed) return false;
  // No file here: the embedded texts are asked instead; their errors pass on.
  if (info.kind != platform::FileKind::Regular) return fnLoadResText(path, text);
  std::string bytes;
  if (!readFile(name, bytes)) return false;
  if (const auto order = utf16Order(bytes)) {
    notes.utf16 = true;
    bytes = std::string(kUtf8Bom) + utf16ToUtf8(std::string_view(bytes).substr(2), *order);
  }
  // A file written by the line rules is kept as read, without a copy; it holds no zero
  // byte.
  if (linesNormal(bytes)) {
    text = std::move(bytes);
    return true;
  }
  // A zero byte ends the text (the line rules): where, so that the run can say so.
  if (const std::size_t zero = bytes.find('\0'); zero != std::string::npos) {
    notes.cutLine = LineCounter(bytes).lineOf(zero) + 1;
  }
  text = normalizeLines(bytes);
  return true;
}

bool fnSaveText(std::string_view path, std::string_view text) {
  SaveBatch one;
  one.add(path, text);
  return one.commit() == 1;
}

bool saveTextUnsynced(std::string_view path, std::string_view text) {
  SaveBatch one;
  one.add(path, text);
  return one.commit(false) == 1;
}

void SaveBatch::add(std::string_view path, std::string_view text) {
  if (failed_) return;
  std::string target = fnFullPath(path);
  std::string dir = fnExtractDir(target);
  // A text that failed to be written ends the batch before a folder for a later one
  // is made.
  if (!ready_.count(dir) && (!files_.written() || !forceDir(dir, &files_))) {
    failed_ = true;
    return;
  }
  // A text written by the line rules goes out as it stands, any other through a copy.
  const bool normal = linesNormal(text);
  const std::string normalized = normal ? std::string() : normalizeLines(text);
  if (!files_.add(std::move(target), normal ? text : std::string_view(normalized))) {
    failed_ = true;
    return;
  }
  ready_.insert(std::move(dir));
}

std::size_t SaveBatch::commit(bool durable, std::vector<bool>* unchanged) {
  const std::size_t saved = files_.commit(durable, unchanged);
  ready_.clear();
  failed_ = false;
  return saved;
}

}  // namespace tesvindo
