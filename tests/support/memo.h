#pragma once
// Memo texts whose elapsed seconds depend on the clock.

#include <string>

namespace tesvindo::test {

// `memo` (UTF-8) with the seconds of every elapsed-time line, and of the terminal's
// closing line, written as "N", so that a comparison of the batch driver's memo does
// not depend on the wall clock.
std::string withoutSeconds(std::string memo);

}  // namespace tesvindo::test
