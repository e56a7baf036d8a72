#pragma once
// The working text of a block stage, split into a finished front, in which no later
// search of the stage can find anything, and the rest, which the stage searches. A
// found block always begins the rest, so a replacement rewrites only the rest's start,
// and the whole text is never rebuilt unless the found text may occur a second time.
// Front and rest share one buffer with a gap between them, into which replacements
// grow, so the text is held once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/budget.h"
#include "pipeline/failure.h"
#include "pipeline/fast/opening_index.h"

namespace tesvindo {

class ImportTrail;
class StageText;

// Told of every change of a StageText's bytes.
class TextWatcher {
 public:
  virtual ~TextWatcher() = default;
  // `removed` (which began at `at`) was replaced by the `inserted` bytes now at `at`,
  // the end of the front.
  virtual void replaced(const StageText& text, std::size_t at, std::string_view removed,
                        std::size_t inserted) = 0;
  // The text changed anywhere.
  virtual void rewritten() = 0;
};

class StageText {
 public:
  // `grows`: replacements may be longer than what they replace. Such a text gets room
  // for its gap now, while little else is held, rather than by a copy later; one that
  // only shrinks is never copied.
  explicit StageText(std::string text, bool grows = true);

  // The part still to be searched.
  std::string_view rest() const { return std::string_view(buf_).substr(pos_); }

  // The finished part before it.
  std::string_view front() const;

  // The whole text, made contiguous in place; views of the rest taken before are void.
  std::string_view whole() const;

  std::size_t size() const;

  // Tells `watcher` (or no one, for nullptr) of every later change.
  void watch(TextWatcher* watcher) { watcher_ = watcher; }

  // Moves the first `n` bytes of the rest into the finished front.
  void advance(std::size_t n);

  // Literal replace-all of `found`, which begins the rest, over the whole text, as
  // ExpansionBudget::replace does it. When the index of directive openings shows no
  // second place where `found` could occur and the rest starts on a character
  // boundary, only the rest's start is rewritten; otherwise the whole text is.
  // `trail`, when given, is told every occurrence replaced.
  StageResult replaceFront(std::string_view found, std::string_view replacement,
                           ExpansionBudget& budget, ImportTrail* trail = nullptr);

  // Moves the last bytes of the front back into the rest, from where a begin line
  // could now be completed by the replacement (beginLineResume).
  void reopenBeginLine();

  // Moves the last bytes of the front back into the rest, from the earliest place where
  // a directive `{: KEYWORD(ARGUMENT) :}` could now start: its argument holds no "{",
  // so only the last "{" of the front can open one, and only when the bytes from it on
  // still fit the directive's opening "{:", blanks, KEYWORD and "(". In line form the
  // directive's indentation and the line break before it go back with it, and so do
  // the blanks and the line break that end the front, whose "{" may come next.
  void reopenDirective(std::string_view keyword, bool lineForm);

  // Moves the whole front back into the rest, so the next search covers everything.
  void reopenAll() { moveBack(0); }

  // The whole text, taken out.
  std::string take();

 private:
  void pushFront(std::string_view bytes);
  void widenGap(std::size_t n);
  void closeGap() const;
  // The exact replace-all of `found` over the whole text (replaceFront).
  StageResult replaceEverywhere(std::string_view found, std::string_view replacement,
                                ExpansionBudget& budget, ImportTrail* trail);
  bool frontEndsOnBoundary() const;
  void moveBack(std::size_t k);
  void clearFront();

  // The front is buf_[0, frontEnd_), the rest buf_[pos_, end); the gap between them
  // may be closed by whole(), which changes neither.
  mutable std::string buf_;
  std::size_t frontEnd_ = 0;
  mutable std::size_t pos_ = 0;
  // The last "{" of the front, or npos.
  std::size_t lastBrace_ = std::string::npos;
  // The openings of the front and of the rest, by key.
  OpeningIndex openings_;
  TextWatcher* watcher_ = nullptr;
};

}  // namespace tesvindo
