#pragma once
// Where the expansion log goes.

#include <string>

namespace tesvindo {

// "tesvindo.log" in the program directory when that directory is writable; otherwise
// (an installed copy run by an ordinary user) "tesvindo/tesvindo.log" in the user's
// cache directory: $XDG_CACHE_HOME when it is an absolute path, else $HOME/.cache.
// Without either, the program directory all the same (its write then fails and is
// reported).
std::string logFilePath();

}  // namespace tesvindo
