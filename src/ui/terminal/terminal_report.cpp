/*
 * Turns the batch's events into terminal output that depends on the verbosity. Counts gather per
 * file, fileEnded adds them to the batch totals and resets them, and finish prints the totals.
 * Outside quiet mode the base view shows the memo and writeLines adds lines of our own; in quiet
 * mode the memo is only tracked, so that a warning or failure can be printed with the text that
 * leads up to it.
 */
#include "ui/terminal/terminal_report.h"

namespace tesvindo {
namespace {

// The terminal's labels; u8 literals, so the bytes are UTF-8 whatever the compiler's charset.
constexpr char8_t kWrittenLabel[] = u8"書き出し: ";
constexpr char8_t kUnchangedLabel[] = u8"変更なし: ";
constexpr char8_t kWarningsLabel[] = u8"警告: ";
constexpr char8_t kFilesLabel[] = u8"定義ファイル: ";
constexpr char8_t kFailedLabel[] = u8"失敗: ";
constexpr char8_t kTimeLabel[] = u8"所要時間: ";
constexpr char8_t kLogLabel[] = u8"ログファイル: ";
constexpr char8_t kCountUnit[] = u8"件";
constexpr char8_t kSecondsUnit[] = u8"秒";
constexpr char8_t kSeparator[] = u8"、";

std::string text(const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); }

// "LABEL: N件"
std::string count(const char8_t* label, std::size_t n) {
  return text(label) + std::to_string(n) + text(kCountUnit);
}

// "書き出し: N件、変更なし: N件、警告: N件"
std::string countsOf(std::size_t written, std::size_t unchanged, std::size_t warnings) {
  return count(kWrittenLabel, written) + text(kSeparator) + count(kUnchangedLabel, unchanged) +
         text(kSeparator) + count(kWarningsLabel, warnings);
}

TerminalStyle quietStyle(TerminalStyle style, Verbosity verbosity) {
  // Without redraw the base view is not interactive, so it writes neither escape sequences nor the
  // lamp bar; repeatOnStderr stays as given.
  if (verbosity == Verbosity::Quiet) style.redraw = style.colour = false;
  return style;
}

}  // namespace

TerminalReport::TerminalReport(std::FILE* out, TerminalStyle style, Verbosity verbosity)
    : TerminalView(out, quietStyle(style, verbosity)), verbosity_(verbosity) {}

void TerminalReport::processMessages(FormModel& form) {
  if (verbosity_ != Verbosity::Quiet) {
    TerminalView::processMessages(form);
    return;
  }
  const std::string& memo = form.shownMemo();
  // The offsets must not pass the memo's end, or substr(seen_) below would throw.
  if (memo.size() < seen_) {  // the memo was emptied
    seen_ = fileStart_ = 0;
    line_.clear();
  }
  if (startLine_.empty()) {
    // Until the line's break has arrived startLine_ stays empty and the next call searches again;
    // the break is kept as part of it.
    const std::size_t lineEnd = memo.find('\n', fileStart_);
    if (lineEnd != std::string::npos) {
      startLine_ = memo.substr(fileStart_, lineEnd + 1 - fileStart_);
    }
  }
  // Taken before the new text is added: if line_ is "B" and "C\n" arrives, lineBefore_ keeps "B"
  // while line_ ends up empty, so printQuietly can still put "B" before the message.
  lineBefore_ = line_;
  line_ += memo.substr(seen_);
  seen_ = memo.size();
  const std::size_t lastBreak = line_.rfind('\n');
  if (lastBreak != std::string::npos) line_.erase(0, lastBreak + 1);
}

void TerminalReport::exported(std::string_view path) {
  ++file_.written;
  if (verbosity_ == Verbosity::Verbose) {
    written_ += text(kWrittenLabel);
    written_ += path;
    written_ += '\n';
  }
}

void TerminalReport::unchanged(std::string_view) { ++file_.unchanged; }

void TerminalReport::warned(std::string_view message, std::string_view placed) {
  ++file_.warnings;
  printQuietly(message);
  TerminalView::warned(message, placed);
}

void TerminalReport::failed(std::string_view message, std::string_view placed) {
  fileFailed_ = true;
  printQuietly(message);
  TerminalView::failed(message, placed);
}

void TerminalReport::printQuietly(std::string_view message) {
  if (verbosity_ != Verbosity::Quiet) return;
  std::string lines;
  if (!startLinePrinted_) lines = startLine_;
  startLinePrinted_ = true;
  // A failure ends the line of the stage that failed, as in the memo.
  writeLines(nullptr, lines + lineBefore_ + std::string(message));
}

void TerminalReport::fileEnded(FormModel& form) {
  ++files_;
  if (fileFailed_) ++failures_;
  // Added before file_ is reset below, so batch_ covers ended files only.
  batch_.written += file_.written;
  batch_.unchanged += file_.unchanged;
  batch_.warnings += file_.warnings;
  if (verbosity_ != Verbosity::Quiet) {
    writeLines(&form, written_ + countsOf(file_.written, file_.unchanged, file_.warnings) + "\n\n");
  }
  file_ = {};
  fileFailed_ = false;
  written_.clear();
  // The next file's lines begin where the memo ends now, and its start line may be printed once
  // again.
  fileStart_ = form.shownMemo().size();
  startLine_.clear();
  startLinePrinted_ = false;
}

void TerminalReport::finish(bool ran, long long seconds, std::string_view logPath) {
  // Must come first: it removes the bar and empties line_, so the closing line gets a row of its
  // own.
  TerminalView::finish();
  if (!ran) return;
  if (verbosity_ == Verbosity::Quiet && batch_.warnings == 0 && failures_ == 0) return;
  writeLines(nullptr, count(kFilesLabel, files_) + text(kSeparator) +
                          countsOf(batch_.written, batch_.unchanged, batch_.warnings) +
                          text(kSeparator) + count(kFailedLabel, failures_) + text(kSeparator) +
                          text(kTimeLabel) + std::to_string(seconds) + text(kSecondsUnit) +
                          text(kSeparator) + text(kLogLabel) + std::string(logPath) + "\n");
}

}  // namespace tesvindo
