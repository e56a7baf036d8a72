#pragma once
// POSIX file access behind the file operations. Paths are byte strings passed to
// the system as they are; a path holding a zero byte names no file.

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace tesvindo {

// stat(2) on `path`; false with errno set when there is nothing to look at.
bool statPath(const std::string& path, struct stat& info);

// Makes the one directory `path` (its parent must exist); true when it is a
// directory afterwards.
bool makeDir(const std::string& path);

// Reads every byte of the file at `path` into `bytes`; false on any error.
bool readFile(const std::string& path, std::string& bytes);

// Replaces the file at `path` (absolute) by `bytes` atomically: writes a temporary
// file in the same directory and renames it over `path`. On failure the temporary
// file is gone and whatever was at `path` is as it was.
bool replaceFile(const std::string& path, std::string_view bytes);

}  // namespace tesvindo

namespace tesvindo {

// The current working directory, ending in '/'; "/" when it cannot be told.
std::string currentDir();

// True when files can be created in the directory `dir` by this process.
bool isWritableDir(const std::string& dir);

// True when the file at `path` opens for reading.
bool canRead(const std::string& path);

}  // namespace tesvindo
