#pragma once
// A loop body cut once into the text between its loop references and the references
// themselves, so that a row is its pieces and cells joined instead of one pass over
// the whole body per column and a code round trip of every copy.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

class RowTemplate {
 public:
  // `eucBody`: the loop body in EUC-JP, as the straight form of the rows has it;
  // `names`: the references' names ("ALIAS.COLUMN", EUC-JP), column by column.
  RowTemplate(std::string_view eucBody, const std::vector<std::string>& names);

  // True when joining gives the bytes of the column-by-column replacement for every
  // row whose cells hold no "{": no "{" of the body that starts no reference can
  // start one once cells are in place, since a "}" (which a reference holds only at
  // its end) lies between it and the next reference, or the text from it to there
  // already departs from "{:", spaces, "loop(".
  bool exact() const { return exact_; }

  // The body's size in EUC-JP after the references of columns 0 to `column` are
  // replaced by `cells` (EUC-JP, one per name), given the size after column - 1.
  std::size_t sizeAfter(std::size_t column, std::size_t before,
                        const std::vector<std::string>& cells) const;

  // The size of the row with `cells` (Shift-JIS, one per name) in place of the references.
  std::size_t rowSize(const std::vector<std::string>& cells) const;

  // Appends the row with `cells` (Shift-JIS, one per name) in place of the references.
  void appendRow(const std::vector<std::string>& cells, std::string& out) const;

 private:
  std::vector<std::string> pieces_;  // Shift-JIS, one more than there are references
  std::vector<std::size_t> slots_;   // the column of each reference, in text order
  std::vector<std::size_t> count_;   // per column: its references
  std::vector<std::size_t> taken_;   // per column: the bytes its references take
  std::size_t pieceBytes_ = 0;       // of all pieces
  bool exact_ = true;
};

}  // namespace tesvindo
