#pragma once
// The stages of one definition file's run, each a function over the working text.
// A stage returns its failure message, or nothing when it succeeded; engine errors
// leave it as PatternFailure.

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pipeline/failure.h"

namespace tesvindo {

class Run;

// Stage 2: every import directive replaced by the file it names, relative to the
// definition file's directory, until none is left; the files (and the names the text
// gives them) are read as the run reads them. An import cycle fails. The run's trail,
// when it keeps one, records where every byte of the text came from.
StageResult expandImports(std::string& text, Run& run);

// Stages 3 and 9: writes `text` to the run's log, as the run writes its files; a write
// that fails is reported with stage -1 and is no failure of the run.
void writeLog(std::string_view text, Run& run);

// writeLog on a thread of its own while the run goes on: the bytes of `text` must stay
// where they are and as they are until finish(), which waits for the write and reports
// a failure as writeLog does, on the calling thread (the destructor waits too). The
// string that holds them may be moved meanwhile, which leaves a large text's bytes in
// place; a text under a megabyte, or one no thread can be had for, is written at once.
class LogWriting {
 public:
  LogWriting(std::string_view text, Run& run);
  ~LogWriting();
  LogWriting(const LogWriting&) = delete;
  LogWriting& operator=(const LogWriting&) = delete;
  void finish();

 private:
  Run& run_;
  std::string bytes_;  // the log's bytes, when the run writes another coding
  bool ok_ = true;
  std::thread thread_;
};

// Stage 3: checks that begin and end lines pair up and that kinds agree. A failure
// names the line of the log; with the run's trail (that of the imports that made
// `text`), also the file and line the line's begin or end directive was written in.
StageResult checkStructure(std::string_view text, const Run& run);
// The same, given the lines of `text` that hold an opening (linesHolding).
StageResult checkStructure(std::string_view text, const Run& run,
                           const std::vector<std::string_view>& directiveLines);

// Stage 4: every exec-loop block expanded once per row of its table.
StageResult expandLoops(std::string& text, const Run& run);

// Stage 5: every define-table block removed.
StageResult removeTables(std::string& text, const Run& run);

// Stage 6: every include directive replaced by its component's body, until none is
// left. An include cycle fails.
StageResult expandIncludes(std::string& text, const Run& run);

// Stage 7: every define-component block removed.
StageResult removeComponents(std::string& text, const Run& run);

// Stage 8: every exec-convert block replaced by the conversion of its body.
StageResult convertBlocks(std::string& text, const Run& run);

// Stage 9 after the log: every define-export body written to its file, relative to
// the definition file's directory, named and written as the run writes, and the block
// removed. The files are written together at the end, with the results of writing
// them one by one in text order: each file written is told to the run's progress
// (fileExported, as the file system names it), in that order, and the first that
// cannot be written fails the stage while the ones before it stay; a file that holds
// its body already is left untouched and told as unchanged (fileUnchanged). `inspect`, when
// given, sees each body with its path as the run shows it and its argument as found, as
// the block is found.
// `publish`, when given, is asked once every block is found whether the files are to be
// written at all; when it says no, none is, and the files there stay as they were.
// `settled`, when given, is called once a block's file is queued, before the stage
// changes the text for it: until the first call the text is as it was given.
using ExportInspector =
    std::function<void(const std::string& path, std::string_view argument, std::string_view body)>;
StageResult exportBlocks(std::string& text, Run& run, const ExportInspector& inspect = {},
                         const std::function<bool()>& publish = {},
                         const std::function<void()>& settled = {});

}  // namespace tesvindo
