#pragma once
// PCRE2 under the pattern services: compiled-pattern cache and single searches.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "text/regexp.h"

namespace tesvindo {

// A dialect pattern compiled for PCRE2 with its modifiers.
class CompiledPattern;

// The compiled form of `pattern` under the given modifiers, from a bounded cache.
// Throws ERegExpr when the pattern does not compile.
std::shared_ptr<const CompiledPattern> compilePattern(std::string_view pattern, bool multiLine,
                                                      bool ignoreCase);

// The backtracking that the searches of one run on this thread may do in all, beyond
// what a quick scan of their text takes: a search that needs more draws on these
// steps, and once they are spent such a search fails with the engine's limit error,
// however many searches the run makes. Without one, only each search's own limit
// applies.
class PatternWork {
 public:
  explicit PatternWork(std::uint64_t steps);
  ~PatternWork();
  PatternWork(const PatternWork&) = delete;
  PatternWork& operator=(const PatternWork&) = delete;

  // The steps left to the run in progress, or nullptr outside one.
  static std::uint64_t* left();

 private:
  std::uint64_t steps_;
  std::uint64_t* saved_;
};

// First match that starts at or after `from`, the whole of `text` being the subject (so
// anchors and look-behind see the bytes before `from`). Groups that took no part, and
// groups the pattern lacks, get start and end -1. Throws ERegExpr when the match runs
// into the engine's limits.
bool searchFrom(const CompiledPattern& compiled, std::string_view text, std::size_t from,
                RegMatch& match);

}  // namespace tesvindo
