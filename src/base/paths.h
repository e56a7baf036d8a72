#pragma once
// Path rules: separators, absolute paths, joining and resolving. The platform's
// rules are data (PathRules), so the Windows rules stay testable beside the POSIX ones;
// the functions follow the system's rules unless told others.

#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"

namespace tesvindo {

struct PathRules {
  char separator;       // separator paths are worked on with
  char alternative;     // other byte accepted as a separator; becomes `separator`
  bool colonEndsDir;    // ':' ends the directory part of a path (drive letters)
  bool slashWhenGiven;  // a joined path uses '/' when either input held one
  bool (*isAbsolute)(std::string_view path);  // tested on the normalised path
  bool absoluteAsGiven;  // fnFullPath returns an absolute path byte for byte as given
};

// Windows: '\' and '/' separate, a path holding ':' is absolute.
extern const PathRules kWindowsPaths;
// Linux: '/' separates, '\' is accepted and becomes '/', a path beginning with '/' is absolute.
extern const PathRules kPosixPaths;

// Replaces every `alternative` separator by `separator`; a trail byte 0x5C is never touched.
std::string normalizeSeparators(std::string_view path,
                                const PathRules& rules = platform::systemPathRules());

// Directory part of `path`, ending in its separator (or ':' under Windows rules), or empty.
std::string fnExtractDir(std::string_view path,
                         const PathRules& rules = platform::systemPathRules());

// `relative` appended to `base` with exactly one separator between them; one leading
// separator of `relative` is dropped. Nothing else is resolved or merged.
std::string fnJoinPath(std::string_view base, std::string_view relative,
                       const PathRules& rules = platform::systemPathRules());

// An absolute path unchanged (separators normalised unless `absoluteAsGiven`), any
// other path joined to `programDir`.
std::string fnFullPath(std::string_view path, std::string_view programDir, const PathRules& rules);

// fnFullPath against the program directory under the system's rules.
std::string fnFullPath(std::string_view path);

// A separator ('/', or a '\\' that is no trail byte) or a name of a path.
struct PathPart {
  std::string_view bytes;
  bool separator;
  bool utf8;  // a name whose bytes are UTF-8 throughout; else code page 932
};

// The parts of `path` in order. A path may join names of both encodings (a UTF-8 folder
// and a Shift-JIS site's names, or the reverse); neither has a '/' inside a character,
// nor UTF-8 a '\\', so each name is told by its own bytes.
std::vector<PathPart> pathParts(std::string_view path);

// `path` with every code page 932 name (as pathParts tells them) in UTF-8: the bytes a
// file system that names files in UTF-8 gets. UTF-8 names, separators and bytes that
// decode as no code page 932 character stay as they are.
std::string utf8Path(std::string_view path);

// `path`, whose names are all code page 932 (the Shift-JIS of a definition file), in a
// form pathParts reads as the same characters: a name that would be read otherwise (one
// whose bytes are UTF-8 too, such as "ﾃｽ", or that a trail byte 0x5C would split) is
// given in UTF-8; every other name stays as it is.
std::string cp932Path(std::string_view path);

// Directory of the running executable, ending in '/'; looked up once per process.
const std::string& programDir();

// Makes programDir return `dir` (which must end in '/') instead; an empty `dir`
// restores the executable's directory. For tests that must keep "tesvindo.log"
// out of the build tree.
void setProgramDir(std::string dir);

}  // namespace tesvindo
