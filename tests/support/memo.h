#pragma once
// Memo texts whose elapsed seconds depend on the clock.

#include <string>

namespace tesvindo::test {

// `memo` (UTF-8) with the seconds of every elapsed-time line written as "N", so a
// comparison holds however long the run took.
std::string anySeconds(const std::string& memo);

}  // namespace tesvindo::test
