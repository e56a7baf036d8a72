#pragma once
// How the pipeline and the batch driver tell the user how far they have come.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

class CarryTable;

// The stage numbers a run reports, one lamp each from kStageLoad to kStageDone.
enum Stage : int {
  kStageFailed = -1,         // the run of a file failed
  kStageStart = 0,           // a file starts
  kStageLoad = 1,            // the definition file is loaded
  kStageImport = 2,          // imports are expanded
  kStageCheck = 3,           // the log is written and the structure checked
  kStageLoop = 4,            // loops are expanded
  kStageDropTables = 5,      // table definitions are removed
  kStageInclude = 6,         // includes are expanded
  kStageDropComponents = 7,  // component definitions are removed
  kStageConvert = 8,         // conversion blocks are converted
  kStageExport = 9,          // the log is written again and the exports written
  kStageDone = 10,           // a file or the batch ends
};

// Where a warning or failure points in the author's files, and what it says there in one
// line: what editors and build logs read as "FILE:LINE: warning: TEXT".
struct Diagnostic {
  bool error = false;    // a failure of the file; otherwise a warning
  std::string file;      // as the memo shows paths (the run's coding)
  std::size_t line = 0;  // 1-based
  std::string text;      // Shift-JIS, one line
};

class Progress {
 public:
  virtual ~Progress() = default;
  // Stage 0 to 10 begins (0: a file starts; 10: a file or the batch ends), or -1: the
  // run failed. `message` (Shift-JIS; the two characters "\n" stand for a line break)
  // is appended to the status text when it is not empty.
  virtual void sbProgress(int stage, std::string_view message) = 0;
  // The run wrote the export file `path` (as the file system names it: joined from the
  // definition file's directory, in the run's encoding).
  virtual void fileExported(std::string_view /*path*/) {}
  // The export file `path` held what the run would write, and was left as it was.
  virtual void fileUnchanged(std::string_view /*path*/) {}
  // A failure message just reported names a line of the log, written at `logPath`.
  virtual void logCited(std::string_view /*logPath*/) {}
  // The run of a file failed: `message` (Shift-JIS, "\n" for line breaks) begins
  // "失敗\n" and says why. It shows as a message with stage -1.
  virtual void failed(std::string_view message) { sbProgress(kStageFailed, message); }
  // A warning (Shift-JIS, "\n" for line breaks) about a file the run read or wrote: it
  // begins "警告" and names the file and line. It shows as a message with stage -1.
  virtual void warned(std::string_view message) { sbProgress(kStageFailed, message); }
  // The same, for a failure that points at the places `at` or a warning that points at
  // one; shown as the message.
  virtual void failedAt(std::string_view message, const std::vector<Diagnostic>& /*at*/) {
    failed(message);
  }
  virtual void warnedAt(std::string_view message, const Diagnostic& /*at*/) { warned(message); }
  // The codes of the user-defined area in the texts that follow (messages, paths) carry
  // the characters of `table` (a run's); nullptr: none do any more. A table that
  // carries nothing leaves those codes what they are.
  virtual void carrying(const CarryTable* /*table*/) {}
};

}  // namespace tesvindo
