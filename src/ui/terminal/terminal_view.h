#pragma once
// The terminal front end: the memo's text on stdout as UTF-8 and, on a terminal,
// the ten lamps as a bar redrawn in place behind the current line.

#include <cstdio>
#include <string>

#include "ui/form_model.h"

namespace tesvindo {

class TerminalView : public FormView {
 public:
  // `interactive`: `out` is a terminal, so the lamp bar is drawn with colours.
  TerminalView(std::FILE* out, bool interactive) : out_(out), interactive_(interactive) {}

  void show(FormModel&) override {}
  void processMessages(FormModel& form) override;
  // The terminal shows progress at once; nothing to wait for.
  void pause(int) override {}

  // Clears the lamp bar once the batch is over.
  void finish();

 private:
  std::string lampBar(const FormModel& form) const;

  std::FILE* out_;
  bool interactive_;
  std::size_t shown_ = 0;  // bytes of the memo already written
  std::string line_;       // the memo's unfinished last line, as shown
};

}  // namespace tesvindo
