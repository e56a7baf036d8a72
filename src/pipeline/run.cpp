/*
 * Holds what the stages of one definition file share: paths, options, coding, input size, import
 * trail and written directives. loaded() records the size that budgetFor() passes on, so bounds
 * asked for earlier would not count the definition file. The written places start out empty and
 * are replaced whole by noteWritten().
 */
#include "pipeline/run.h"

#include "base/log_location.h"
#include "base/paths.h"
#include "pipeline/import_trail.h"
#include "pipeline/written_places.h"

namespace tesvindo {
namespace {

// Backtracking a run may do beyond quick scans: a few seconds' worth, and more for a
// larger input.
constexpr std::uint64_t kPatternWorkBase = 500'000'000;
// A definition file of 1,000,000 bytes gets 500,000,000 + 64,000,000 = 564,000,000.
constexpr std::uint64_t kPatternWorkPerByte = 64;

}  // namespace

// The folder and the default shown path read the member, since the parameter has been moved from
// by then; definitionPath_ must stay declared before both.
Run::Run(std::string definitionPath, Progress& progress, const RunOptions& options,
         std::string shownPath)
    : definitionPath_(std::move(definitionPath)),
      definitionDir_(fnExtractDir(definitionPath_)),
      shownPath_(shownPath.empty() ? definitionPath_ : std::move(shownPath)),
      options_(options),
      logPath_(options.logPath.empty() ? logFilePath() : options.logPath),
      progress_(progress),
      coding_(options.encoding),
      written_(std::make_unique<WrittenPlaces>()) {}

// Defined here because the header only declares WrittenPlaces, and unique_ptr needs the complete
// type to delete it.
Run::~Run() = default;

void Run::loaded(std::size_t bytes) {
  inputBytes_ = bytes;
  patternWork_.emplace(kPatternWorkBase + kPatternWorkPerByte * bytes);
}

ExpansionBudget Run::budgetFor(std::size_t textBytes) const {
  return ExpansionBudget::forStage(textBytes, inputBytes_);
}

ImportTrail& Run::traceImports(std::string_view text, std::size_t maxBytes, Imports imports) {
  // A backslash is a separator to the program, and shown as one.
  trail_ = std::make_unique<ImportTrail>(normalizeSeparators(coding_.shownPath(shownPath_)), text,
                                         maxBytes, imports);
  return *trail_;
}

void Run::dropTrail() { trail_.reset(); }

const WrittenPlaces& Run::written() const { return *written_; }

void Run::noteWritten(WrittenPlaces written) {
  written_ = std::make_unique<WrittenPlaces>(std::move(written));
}

void Run::placeFailure(const SourcePlace& place) const {
  failurePlaces_.push_back({true, place.file, place.line, {}});
}

}  // namespace tesvindo
