#pragma once
// What the terminal tells at each verbosity: the memo, the pages each file wrote, and
// one closing line for the batch.

#include <cstdio>
#include <string>
#include <string_view>

#include "ui/command_line.h"
#include "ui/terminal/terminal_view.h"

namespace tesvindo {

class TerminalReport : public TerminalView {
 public:
  // Quiet output has no lamp bar: it prints nothing but whole lines.
  TerminalReport(std::FILE* out, TerminalStyle style, Verbosity verbosity);

  // Shows the memo; quiet, only notes where the current file's lines begin.
  void processMessages(FormModel& form) override;
  // Counted per file and for the batch; verbose, also listed once the file has ended.
  void exported(std::string_view path) override;
  void unchanged(std::string_view path) override;
  // Counted, then repeated on stderr as the terminal view does; quiet, also printed on
  // stdout (a failure after the line of its stage), the file's first one after its
  // start line, since the memo that holds them is not printed.
  void warned(std::string_view message, std::string_view placed) override;
  void failed(std::string_view message, std::string_view placed) override;
  // After each file one line of its counts (verbose: after the list of files written).
  void fileEnded(FormModel& form) override;

  // The batch is over: clears the lamp bar; when it ran its files, writes the closing
  // line, naming the files, pages written and unchanged, warnings, failed files, the
  // batch's `seconds` and `logPath` (as shown). Quiet writes it only after a warning
  // or a failure.
  void finish(bool ran, long long seconds, std::string_view logPath);

 private:
  struct Counts {
    std::size_t written = 0;
    std::size_t unchanged = 0;
    std::size_t warnings = 0;
  };
  // Prints `message` on stdout when quiet, the first time after its file's start line.
  void printQuietly(std::string_view message);

  Verbosity verbosity_;
  Counts file_;               // the current file's
  Counts batch_;              // the files ended so far
  bool fileFailed_ = false;   // the current file failed
  std::size_t files_ = 0;     // files ended
  std::size_t failures_ = 0;  // files ended that failed
  std::string written_;       // verbose: the current file's lines of files written
  // Quiet: the memo as far as seen, and where the current file's lines begin in it.
  std::size_t seen_ = 0;
  std::size_t fileStart_ = 0;
  std::string startLine_;  // the current file's first memo line, once it is there
  bool startLinePrinted_ = false;
  std::string line_;        // the memo's unfinished last line
  std::string lineBefore_;  // the same before the memo's last message
};

}  // namespace tesvindo
