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
#include "pipeline/budget.h"
#include "pipeline/failure.h"

namespace tesvindo {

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

class ImportTrail;
class Run;
class StageText;
class TextWatcher;

// Gives the text a directive names (a file, a component), or the failure; `text` is
// the working text as it stands.
using DirectiveResolver = std::function<StageResult(const std::string& name, const StageText& text,
                                                    std::string& content)>;

// Runs the line-form pass of directives named `keyword` (`linePattern`: 1 the text replaced, 2 the
// indentation and "{", 3 the name) and the inline pass (`inlinePattern`: 1 the directive, 2 the
// name) again and again until neither finds a directive, within the bounds of `run`. Inserted text
// loses its final line break; in line form every inserted line gets the directive's indentation.
// `watcher`, when given, is told of every change of the working text; `trail`, when
// given, is told every replacement, with the name as the directive wrote it.
StageResult expandDirectives(std::string& text, const Run& run, std::string_view keyword,
                             std::string_view linePattern, std::string_view inlinePattern,
                             const DirectiveResolver& resolve, TextWatcher* watcher = nullptr,
                             ImportTrail* trail = nullptr);

}  // namespace tesvindo
