#pragma once
// The terminal front end: the memo's text on stdout as UTF-8 and, on a terminal,
// the ten lamps as a bar redrawn in place behind the current line.

#include <cstdio>
#include <string>
#include <string_view>

#include "ui/form_model.h"

namespace tesvindo {

// How the terminal shows the progress.
struct TerminalStyle {
  bool redraw = false;         // the lamp bar is redrawn in place behind the last line
  bool colour = false;         // lit lamps in colour
  bool repeatOnStderr = true;  // warnings and failures also go to stderr
};

class TerminalView : public FormView {
 public:
  TerminalView(std::FILE* out, TerminalStyle style)
      : out_(out), interactive_(style.redraw), style_(style) {}

  void show(FormModel&) override {}
  void processMessages(FormModel& form) override;
  // The terminal shows progress at once; nothing to wait for.
  void pause(int) override {}

  // Repeated on stderr, so warnings and failures stand out from the memo on stdout: as
  // the lines that name their places when they have them, for editors and build logs.
  void warned(std::string_view message, std::string_view placed) override;
  void failed(std::string_view message, std::string_view placed) override;

  // Clears the lamp bar once the batch is over.
  void finish();

 protected:
  // Writes whole lines of our own below the memo, keeping the lamp bar behind them
  // (`form`: null once finish() has cleared the bar).
  void writeLines(const FormModel* form, const std::string& lines);

 private:
  std::string lampBar(const FormModel& form) const;

  std::FILE* out_;
  bool interactive_;
  TerminalStyle style_;
  std::size_t shown_ = 0;  // bytes of the memo already written
  std::string line_;       // the memo's unfinished last line, as shown
};

}  // namespace tesvindo
