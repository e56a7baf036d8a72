#pragma once
// Where the author wrote the directives that a later stage may leave unexpanded or fail
// on, found once the imports are in and the trail still knows every line's file: a
// warning about a page, or a failure of the loop or include stage, can then point at
// the line to fix instead of at the page or the log.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/directive_shapes.h"
#include "pipeline/import_trail.h"
#include "pipeline/leftovers.h"

namespace tesvindo {

struct WrittenDirective {
  std::string text;  // from "{:" to ":}", as written
  DirectiveShape shape;
  std::optional<SourcePlace> place;  // unknown when the trail was given up or the
                                     // run wrote too many to look up
};

class WrittenPlaces {
 public:
  // At most this many places are looked up: the trail walks its edits back for each,
  // and a site with more doubtful directives than this has other troubles first.
  static constexpr std::size_t kMaxPlaces = 1000;

  WrittenPlaces() = default;
  // The doubtful directives of `text` (the working text after the imports, whose
  // `trail` tells where each line came from; without one, nothing is placed): shapes
  // written with blanks or an unknown word, includes of no component, loop references
  // outside a loop of their alias or to a column its table lacks, loops over no table,
  // and every export's begin line (two exports may name one file).
  // `directiveLines` are the lines of `text` that hold an opening (linesHolding).
  WrittenPlaces(std::string_view text, const std::vector<std::string_view>& directiveLines,
                const SiteNames& names, const ImportTrail* trail);

  // The places where `directive` (from "{:" to ":}") was written, in text order.
  std::vector<SourcePlace> placesOf(std::string_view directive) const;
  // The place of the first directive of `word` whose argument is `argument`.
  std::optional<SourcePlace> placeOf(std::string_view word, std::string_view argument) const;
  // The places of the export begin lines whose argument is `argument`, in text order.
  std::vector<SourcePlace> exportPlaces(std::string_view argument) const;
  // Begin and end directives of a kind the language does not have, such as
  // "begin-exec-lop": the structure check takes them for text.
  std::vector<const WrittenDirective*> unknownBlocks() const;

 private:
  std::vector<WrittenDirective> written_;
};

}  // namespace tesvindo
