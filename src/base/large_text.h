#pragma once
// Room for texts of megabytes.

#include <cstddef>
#include <string>

namespace tesvindo {

// Makes room for at least `bytes` in `text`. Room of megabytes is asked to be backed
// by huge pages where the system offers them on request: each of its pages then costs
// one page fault where small pages cost hundreds, and page faults are most of the cost
// of writing a fresh text of that size.
void reserveLargeText(std::string& text, std::size_t bytes);

}  // namespace tesvindo
