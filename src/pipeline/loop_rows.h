#pragma once
// The rows of a loop: one copy of the loop body per data row of its table, with the
// row's cells in place of the loop references.

#include <string>
#include <string_view>

namespace tesvindo {

// One copy of `loopBody` per non-empty data row of `tableBody` (its first line names
// the columns), each with the row's cells in place of the references
// `{: loop(ALIAS.COLUMN) :}`, column by column, so a cell may hold a reference that a
// later column replaces. Every pass goes through the pattern services' code
// round trip, so half-width katakana come out widened. False, as soon as it is
// known, when the rows would take more than `maxBytes`. Throws PatternFailure for an
// alias or column that breaks the reference pattern.
bool expandRows(std::string_view loopBody, std::string_view alias, std::string_view tableBody,
                std::size_t maxBytes, std::string& rows);

}  // namespace tesvindo
