#pragma once
// One definition file's run: what its stages share. The batch driver makes one per file
// (fnMorvaneText), and a test makes one the same way, so a stage works under the same
// bounds, reads and writes files the same way and logs to the same place wherever it
// is called from.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/budget.h"
#include "pipeline/import_trail.h"
#include "pipeline/progress.h"
#include "pipeline/run_coding.h"
#include "text/regexp_engine.h"

namespace tesvindo {

class WrittenPlaces;

// How a run treats what it can finish but suspects, and where it logs.
struct RunOptions {
  // Directives left in an exported file fail the file instead of warning.
  bool strict = false;
  // How the files are read, and so what the run writes (RunCoding).
  InputEncoding encoding = InputEncoding::Auto;
  // Where the log is written; empty: logFilePath().
  std::string logPath;
  // The log lies elsewhere than beside the program (an installed copy's, or one whose
  // folder is read-only): a failure that names a line of it also says where it is.
  bool logElsewhere = false;
};

class Run {
 public:
  // A run of the definition file at `definitionPath` (resolved), known to the user as
  // `shownPath` (the path as given on the command line; empty: `definitionPath`),
  // reporting to `progress`.
  Run(std::string definitionPath, Progress& progress, const RunOptions& options = {},
      std::string shownPath = {});
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  const std::string& definitionPath() const { return definitionPath_; }
  // The folder the paths a definition file names (imports, exports) are relative to.
  const std::string& definitionDir() const { return definitionDir_; }
  // The definition file as the user gave it.
  const std::string& shownPath() const { return shownPath_; }
  const RunOptions& options() const { return options_; }
  const std::string& logPath() const { return logPath_; }
  RunCoding& coding() { return coding_; }
  const RunCoding& coding() const { return coding_; }
  Progress& progress() { return progress_; }

  // The definition file, of `bytes` bytes, is loaded: its size bounds the stages' texts
  // and the backtracking the run's searches may do.
  void loaded(std::size_t bytes);
  // Counts an imported file read for the first time into the run's input.
  void imported(std::size_t bytes) { inputBytes_ += bytes; }
  // The bytes the run has read so far: the definition file and each imported file once.
  std::size_t inputBytes() const { return inputBytes_; }
  // The bounds of a stage whose working text starts with `textBytes` bytes.
  ExpansionBudget budgetFor(std::size_t textBytes) const;

  // Where the lines of the working text came from, while the imports are expanded and
  // checked; nullptr when no trail is kept.
  ImportTrail* trail() const { return trail_.get(); }
  // Keeps a trail of the loaded `text`, of at most `maxBytes` (see ImportTrail).
  ImportTrail& traceImports(std::string_view text, std::size_t maxBytes,
                            Imports imports = Imports::Expected);
  // Gives the trail up once it is no longer needed.
  void dropTrail();

  // Where the author wrote the directives a later stage may leave or fail on; empty
  // until the imports are in (noteWritten).
  const WrittenPlaces& written() const;
  void noteWritten(WrittenPlaces written);

  // The failure a stage is about to return points at `place`: the run keeps it for the
  // failure's diagnostic (the message keeps its own text).
  void placeFailure(const SourcePlace& place) const;
  // The places the failures returned so far pointed at.
  const std::vector<Diagnostic>& failurePlaces() const { return failurePlaces_; }

 private:
  std::string definitionPath_;
  std::string definitionDir_;
  std::string shownPath_;
  RunOptions options_;
  std::string logPath_;
  Progress& progress_;
  RunCoding coding_;
  std::size_t inputBytes_ = 0;
  std::optional<PatternWork> patternWork_;
  std::unique_ptr<ImportTrail> trail_;
  std::unique_ptr<WrittenPlaces> written_;
  mutable std::vector<Diagnostic> failurePlaces_;
};

}  // namespace tesvindo
