#pragma once
// How one run reads and writes its files. The stages work on Shift-JIS; a file in
// UTF-8 is turned into it as it is loaded, and a run that writes UTF-8 turns its
// output back as it is saved. Characters Shift-JIS cannot hold travel in the codes of
// the run's CarryTable, and file names written in the text are names in UTF-8 then.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/failure.h"
#include "pipeline/progress.h"
#include "text/carry_table.h"

namespace tesvindo {

// How the files of a run are read.
enum class InputEncoding {
  Auto,  // each file by what it holds (RunCoding::load)
  Sjis,  // every file as Shift-JIS
  Utf8,  // every file as UTF-8
};

class RunCoding {
 public:
  explicit RunCoding(InputEncoding choice = InputEncoding::Auto) : choice_(choice) {}

  // Loads the file at `path` (resolved) as fnLoadText does, into the stages' Shift-JIS.
  // Auto takes a file for UTF-8 when it begins with a byte-order mark (which is
  // dropped), or holds a byte above ASCII and is UTF-8 throughout; otherwise for
  // Shift-JIS, which is kept byte for byte. The first file that is not plain ASCII (the
  // definition file, unless that is plain ASCII) decides what the run writes: UTF-8
  // after a UTF-8 file, Shift-JIS otherwise. Fails with `unreadable` naming the file
  // when it cannot be read, and when the file has more characters to carry than codes
  // remain. What is doubtful about a file is kept as a warning (warnings()).
  StageResult load(const std::string& path, std::string& text, std::string_view unreadable);

  // True when the run writes UTF-8.
  bool writesUtf8() const { return utf8_; }

  // `text` (the stages' Shift-JIS) as the run writes it: the text itself in a Shift-JIS
  // run; in a UTF-8 run its UTF-8 form in `buffer`, after a byte-order mark when the
  // definition file began with one and the text is not empty.
  std::string_view written(std::string_view text, std::string& buffer) const;

  // The file name `name`, as the text of the run writes it, in the form paths take
  // (base/platform.h): in a UTF-8 run its UTF-8 form, with "\" already made "/"; in a
  // Shift-JIS run its code page 932 bytes (cp932Path).
  std::string fileName(std::string_view name) const;

  // A path as messages show it (shownSystemPath): its UTF-8 names turned into
  // Shift-JIS with the characters Shift-JIS lacks carried, so that it shows as given.
  std::string shownPath(std::string_view path);

  // The characters carried so far, for display.
  const CarryTable& carried() const { return carry_; }

  // The warnings about files read in doubt, in the order the files were read, each once:
  // the file and line, and what was wrong.
  const std::vector<Diagnostic>& warnings() const { return warnings_; }
  // The files whose text a zero byte ended, each once: the file and the line.
  const std::vector<Diagnostic>& cuts() const { return cuts_; }

 private:
  bool readAsUtf8(std::string_view bytes) const;
  void warn(const std::string& path, std::size_t line, std::string_view what,
            std::vector<Diagnostic>& to);

  InputEncoding choice_;
  bool read_ = false;     // the definition file has been read
  bool decided_ = false;  // a file that is not plain ASCII has been read
  bool utf8_ = false;
  bool bom_ = false;
  CarryTable carry_;
  std::vector<Diagnostic> warnings_;
  std::vector<Diagnostic> cuts_;
  std::set<std::string> warned_;  // the file and text of every warning given
};

}  // namespace tesvindo
