#pragma once
// A run made as the program makes one, for tests that call its stages one by one.

#include <string>
#include <string_view>

#include "pipeline/progress.h"
#include "pipeline/run.h"

namespace tesvindo::test {

// Progress that shows nothing.
struct SilentProgress : Progress {
  void sbProgress(int, std::string_view) override {}
};

// The run of the definition file at `definitionPath`, loaded as `text`: its files read
// byte for byte (Shift-JIS) unless `encoding` says otherwise, its log at `logPath`
// (empty: where the program writes it).
class StageRun {
 public:
  StageRun(const std::string& definitionPath, std::string_view text,
           InputEncoding encoding = InputEncoding::Sjis, const std::string& logPath = {})
      : run_(definitionPath, progress_, RunOptions{false, encoding, logPath}) {
    run_.loaded(text.size());
  }

  Run& run() { return run_; }
  operator Run&() { return run_; }

 private:
  SilentProgress progress_;
  Run run_;
};

}  // namespace tesvindo::test
