#pragma once
// A message the user must see at once (the platform's modal message box). The front
// end decides how: an alert in the window, a line on stderr in the terminal.

#include <functional>
#include <string_view>

namespace tesvindo {

// Shows `message` (Shift-JIS) and returns once the user has seen it.
void alert(std::string_view message);

// Makes alert call `handler`; an empty handler restores the default, a line on stderr.
void setAlertHandler(std::function<void(std::string_view)> handler);

}  // namespace tesvindo
