#pragma once
// Where the expansion log goes.

#include <string>
#include <string_view>

namespace tesvindo {

// True when `programDir` (the program's folder as the system tells it, links resolved,
// ending in a separator) is where an installed copy runs from: /usr/bin/,
// /usr/local/bin/ or /bin/, or `installBinDir`, the bin folder of the prefix the
// program was built to be installed in (with or without a final separator; empty:
// none).
bool isInstalledProgramDir(std::string_view programDir, std::string_view installBinDir);

// "tesvindo/tesvindo.log" in the user's cache directory ($XDG_CACHE_HOME when it is an
// absolute path, else $HOME/.cache; on Windows %LOCALAPPDATA%) for an installed copy
// (isInstalledProgramDir of programDir() and `installBinDir`), whoever runs it, and for
// a copy whose folder is not writable; otherwise, for a copy run from its build or
// unpacked folder, "tesvindo.log" beside the program. Without a cache directory, the
// program directory all the same (its write may then fail, and is reported).
std::string logFilePath(std::string_view installBinDir = {});

}  // namespace tesvindo
