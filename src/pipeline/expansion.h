#pragma once
// What the directive and block stages share: replacing what they found, with the
// bounds that keep an expansion from running forever, and the line and inline
// passes of imports and includes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/key_counts.h"
#include "pipeline/failure.h"

namespace tesvindo {

// Counts one stage's replacements against the expansion bounds.
class ExpansionBudget {
 public:
  explicit ExpansionBudget(long maxExpansions = kNoExpansionLimit,
                           std::size_t maxTextBytes = kMaxTextBytes, std::size_t inputBytes = 0)
      : maxExpansions_(maxExpansions), maxTextBytes_(maxTextBytes), inputBytes_(inputBytes) {}

  // The budget of a stage whose working text starts with `inputBytes` bytes: no limit
  // on the number of replacements, the text bound of maxTextBytesFor (within a run,
  // also that of the run's input), and the work bound of kWorkGrowth.
  static ExpansionBudget forStage(std::size_t inputBytes);

  // Counts one replacement that wrote `builtBytes` and leaves a text of `nextBytes`
  // bytes, as replace does, for a caller that replaces by itself. Fails, naming the
  // first line of `found`, beyond the bounds.
  StageResult count(std::size_t nextBytes, std::string_view found, std::size_t builtBytes);

  // The most bytes a replacement of `foundBytes` bytes may have in a text of
  // `textBytes` bytes before the text outgrows its bound.
  std::size_t room(std::size_t textBytes, std::size_t foundBytes) const;

  // Replaces every occurrence of `found` in `text` by `replacement` (literal
  // replace-all). Fails, naming the first line of `found`, when the text does not
  // change (the same text would be found again forever), when it would outgrow the
  // byte bound, or after more replacements than the bound allows in this stage.
  // On failure `text` is left as it was. `replacedAt`, when given, receives the
  // offset in `text` of every occurrence replaced.
  StageResult replace(std::string& text, std::string_view found, std::string_view replacement,
                      std::vector<std::size_t>* replacedAt = nullptr);

 private:
  bool overspent(std::size_t nextBytes, std::size_t builtBytes);

  long maxExpansions_;
  std::size_t maxTextBytes_;
  std::size_t inputBytes_;
  long count_ = 0;
  std::size_t spent_ = 0;
};

// The failure of an expansion that would not end, naming the first line of `found`.
std::string runawayFailure(std::string_view found);

// Finds cycles among named things (files, components) that name each other. A name
// found free of cycles is remembered, so each is explored once per stage.
class CycleFinder {
 public:
  // The names that `name` leads to directly.
  using Children = std::function<std::vector<std::string>(const std::string& name)>;

  explicit CycleFinder(Children children) : children_(std::move(children)) {}

  // The name at which a cycle closes among the names reachable from `start`, or empty
  // when there is none. `startChildren` gives the names `start` leads to from what
  // the caller has already looked up; it is called only when `start` is not yet known.
  std::string findCycle(const std::string& start,
                        const std::function<std::vector<std::string>()>& startChildren);

 private:
  std::string visit(const std::string& name, const std::vector<std::string>& children,
                    std::vector<std::string>& chain);

  // Names are kept as 64-bit hashes: a site has at most some hundred thousand, so
  // two that share one are not to be expected.
  static std::uint64_t nameKey(const std::string& name);
  bool isAcyclic(const std::string& name) const;

  Children children_;
  KeyCounts acyclic_;
};

class StageText;
class TextWatcher;
class ImportTrail;

// Gives the text a directive names (a file, a component), or the failure; `text` is
// the working text as it stands.
using DirectiveResolver = std::function<StageResult(const std::string& name, const StageText& text,
                                                    std::string& content)>;

// Runs the line-form pass of directives named `keyword` (`linePattern`: 1 the text replaced, 2 the
// indentation and "{", 3 the name) and the inline pass (`inlinePattern`: 1 the directive, 2 the
// name) again and again until neither finds a directive. Inserted text loses its
// final line break; in line form every inserted line gets the directive's indentation.
// `watcher`, when given, is told of every change of the working text; `trail`, when
// given, is told every replacement, with the name as the directive wrote it.
StageResult expandDirectives(std::string& text, std::string_view keyword,
                             std::string_view linePattern, std::string_view inlinePattern,
                             const DirectiveResolver& resolve, TextWatcher* watcher = nullptr,
                             ImportTrail* trail = nullptr);

}  // namespace tesvindo
