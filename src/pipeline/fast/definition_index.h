#pragma once
// Named definitions (tables, components) found in a stage's working text without a
// search of the whole text per name.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "pipeline/fast/stage_text.h"
#include "pipeline/search.h"

namespace tesvindo {

// Gives what stageBlock(beginPattern with the quoted name, whole working text) gives,
// for every name. One scan of the text lists where a begin line of each plain name
// (letters, digits, "_", "-", blanks and double-byte characters: nothing the pattern
// could read as syntax) first starts; the changes the stage makes keep that list true
// or drop it. Other names are searched for as before.
class DefinitionIndex : public TextWatcher {
 public:
  // `beginPattern`: the kind's begin line with "%1%" for the name; `keyword`: the
  // bytes every such line holds before the name ("begin-define-table(").
  DefinitionIndex(std::string_view beginPattern, std::string_view keyword);

  BlockStatus find(const StageText& text, const std::string& name, std::string& argument,
                   std::string& whole, std::string& body);

  void replaced(const StageText& text, std::size_t at, std::string_view removed,
                std::size_t inserted) override;
  void rewritten() override { built_ = false; }

 private:
  bool build(const StageText& text);
  // Where the begin line found at `start` when the list was made starts now; npos
  // when a change since lies before it and one after it.
  std::size_t nowAt(const StageText& text, std::size_t start) const;
  BlockStatus blockAt(const StageText& text, std::size_t at, const std::string& pattern,
                      std::string& argument, std::string& whole, std::string& body) const;

  std::string beginPattern_, keyword_;
  bool built_ = false;
  std::size_t builtSize_ = 0;
  // Changes since the list was made: the first byte any of them touched, and how far
  // from the end the last byte any of them wrote lies.
  std::size_t changedFrom_ = 0, changedToEnd_ = 0;
  std::unordered_map<std::string, std::size_t> firstStart_;  // by name key
};

}  // namespace tesvindo
