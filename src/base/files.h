#pragma once
// File operations over Shift-JIS texts. Failures are false results; only the
// embedded-text fallback of fnLoadText throws (EResourceMissing).

#include <string>
#include <string_view>

#include "base/lines.h"  // fnSplitText, for the callers that split loaded texts

namespace tesvindo {

// Resolves `path` in place (fnFullPath) and tells whether a regular file is there.
bool fnFileExists(std::string& path);

// Resolves `path` in place (fnFullPath) and tells whether a directory is there.
bool fnDirExists(std::string& path);

// Makes sure the directory exists, creating missing parents outermost first.
bool fnForceDir(std::string_view dir);

// Loads the file at `path` (not resolved here) by the line rules. When no file is
// there, returns fnLoadResText(path, text) and lets its EResourceMissing pass.
// `text` is empty unless loading worked.
bool fnLoadText(std::string_view path, std::string& text);

// Writes `text` by the line rules to the resolved `path`, creating its directory.
// The file is replaced atomically: a failed write leaves the old file as it was.
bool fnSaveText(std::string_view path, std::string_view text);

}  // namespace tesvindo
