#pragma once
// The stages of one definition file's run, each a function over the working text.
// A stage returns its failure message, or nothing when it succeeded; engine errors
// leave it as PatternFailure.

#include <functional>
#include <string>
#include <string_view>

#include "pipeline/failure.h"
#include "pipeline/progress.h"

namespace tesvindo {

class ImportTrail;
class RunCoding;

// Stage 2: every import directive replaced by the file it names, relative to the
// directory of `definitionPath`, until none is left. An import cycle fails. `trail`,
// when given, records where every byte of the text came from. `coding`, when given,
// reads the files (and the names the text gives them) as the run does; without it
// they are read as they are.
StageResult expandImports(std::string& text, std::string_view definitionPath,
                          ImportTrail* trail = nullptr, RunCoding* coding = nullptr);

// Stages 3 and 9: writes `text` to the log (logFilePath: "tesvindo.log" in the program
// directory, or the user's cache when that is not writable); a write that fails is
// reported with stage -1 and is no failure of the run.
void writeLog(std::string_view text, Progress& progress);

// Stage 3: checks that begin and end lines pair up and that kinds agree. A failure
// names the line of the log; with `trail` (that of the imports that made `text`), also
// the file and line the line's begin or end directive was written in.
StageResult checkStructure(std::string_view text, const ImportTrail* trail = nullptr);

// Stage 4: every exec-loop block expanded once per row of its table.
StageResult expandLoops(std::string& text);

// Stage 5: every define-table block removed.
StageResult removeTables(std::string& text);

// Stage 6: every include directive replaced by its component's body, until none is
// left. An include cycle fails.
StageResult expandIncludes(std::string& text);

// Stage 7: every define-component block removed.
StageResult removeComponents(std::string& text);

// Stage 8: every exec-convert block replaced by the conversion of its body.
StageResult convertBlocks(std::string& text);

// Stage 9 after the log: every define-export body written to its file, relative to
// the directory of `definitionPath`, and the block removed. The files are written
// together at the end, with the results of writing them one by one in text order:
// each file written is told to `progress` (fileExported), in that order, and the
// first that cannot be written fails the stage while the ones before it stay.
// `inspect`, when given, sees each body with its joined path as the block is found.
// `coding`, when given, names and writes the files as the run does (the progress is told
// each path as the file system has it, messages and `inspect` as the run shows it);
// without it they are written as they are.
using ExportInspector = std::function<void(const std::string& path, std::string_view body)>;
StageResult exportBlocks(std::string& text, std::string_view definitionPath, Progress& progress,
                         const ExportInspector& inspect = {}, RunCoding* coding = nullptr);

}  // namespace tesvindo
