#pragma once
// Where each byte of the working text came from while imports are expanded: which file
// (the definition file or an imported one) and which line of it. Every replacement is
// recorded as one edit, and every text inserted by its line starts, so recording costs
// no more than the import itself; a byte of the expanded text is traced by walking the
// edits back, once, for the line a message names.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/failure.h"

namespace tesvindo {

// A line of a file, by the name the user knows the file by.
struct SourcePlace {
  std::string file;
  std::size_t line = 0;  // 1-based
};

// Whether imports are expanded into the text a trail traces.
enum class Imports { Expected, Absent };

class ImportTrail {
 public:
  // Traces `text`, the definition file as loaded, shown as `definitionName` (the path
  // as the user gave it). Imported files are shown as their import path joined to the
  // directory of `definitionName`. What the trail keeps (the line starts of every text
  // inserted and the edits) may take up to `maxBytes`; beyond that it is given up, and
  // it traces nothing.
  // With Imports::Absent nothing is inserted, and `text` stays as it is, where it is,
  // while the trail lives: its line starts are then counted up to the places asked for
  // instead of kept, as a run that imports nothing asks for few.
  ImportTrail(std::string definitionName, std::string_view text,
              std::size_t maxBytes = kMaxTextBytes, Imports imports = Imports::Expected);

  // The text that the replacements after this insert (a replace-all makes several):
  // `content`, the import of `path` as the directive wrote it. In line form it begins
  // with the line break that ends the line before the directive.
  void inserting(const std::string& path, std::string_view content, bool lineForm);

  // The `foundBytes` bytes at `at` of the working text were replaced by the content
  // given last.
  void replaced(std::size_t at, std::size_t foundBytes);

  // The file and line of the byte at `offset` of the working text as the last edit left
  // it; nothing when the trail was given up.
  std::optional<SourcePlace> placeOf(std::size_t offset) const;

  // The name an import of `path` is shown by.
  std::string shownImport(std::string_view path) const;

 private:
  // A text the working text took bytes from. Texts are under 4 GiB (the working text's
  // bound is far less), so offsets within one take 32 bits.
  struct Source {
    std::uint32_t pathAt, pathSize;  // in paths_: the import path as written; for the
                                     // definition file, its name
    std::uint32_t size;
    std::uint32_t firstLine;  // its line starts: lineStarts_ from here to the next source's
    bool leadingBreak;        // it begins with the break that ends a line before it
  };
  struct Edit {
    std::size_t at;
    std::uint32_t found, source;
  };

  // The line starts of a text that nothing is imported into, counted as far as asked.
  class CountedStarts {
   public:
    explicit CountedStarts(std::string_view text) : text_(text) {}
    std::string_view text() const { return text_; }
    // How many line starts lie at or before `offset`.
    std::size_t upTo(std::size_t offset);

   private:
    std::string_view text_;
    std::size_t at_ = 0;     // where the count goes on: no line start lies in (at_ - 1, at_)
    std::size_t count_ = 0;  // the line starts at or before at_
  };

  std::string_view pathOf(const Source& source) const;
  void addSource(std::string path, std::string_view text, bool leadingBreak);
  void spend(std::size_t bytes);
  void giveUp();

  std::string definitionDir_;
  std::vector<Source> sources_;
  std::string paths_;
  std::vector<std::uint32_t> lineStarts_;  // the offset after every line break, by source
  std::vector<Edit> edits_;
  std::size_t bytes_ = 0;
  std::size_t maxBytes_;
  bool givenUp_ = false;
  // With Imports::Absent: the definition file's line starts, which sources_ then lacks.
  mutable std::optional<CountedStarts> counted_;
};

}  // namespace tesvindo
