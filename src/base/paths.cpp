#include "base/paths.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/bytes.h"
#include "base/cp932.h"
#include "base/platform.h"
#include "base/replace.h"
#include "base/utf8.h"

namespace tesvindo {
namespace {

bool holdsColon(std::string_view path) { return path.find(':') != std::string_view::npos; }

bool beginsWithSlash(std::string_view path) { return !path.empty() && path.front() == '/'; }

// The directory setProgramDir put in place of the executable's, or empty.
std::string& programDirOverride() {
  static std::string dir;
  return dir;
}

// True when `path` ends with the rules' separator as a character of its own
// (the second byte of a double-byte character such as 0x95 0x5C does not count; a
// byte that no trail byte takes, such as '/', always does, also after the bytes of a
// UTF-8 name).
bool endsWithSeparator(std::string_view path, const PathRules& rules) {
  if (path.empty() || path.back() != rules.separator) return false;
  return !isTrailByteValue(static_cast<unsigned char>(rules.separator)) ||
         isCharBoundary(path, path.size() - 1);
}

}  // namespace

const PathRules kWindowsPaths{'\\', '/', true, true, holdsColon, true};
const PathRules kPosixPaths{'/', '\\', false, false, beginsWithSlash, false};

std::string normalizeSeparators(std::string_view path, const PathRules& rules) {
  return replaceAll(path, std::string_view(&rules.alternative, 1),
                    std::string_view(&rules.separator, 1));
}

std::string fnExtractDir(std::string_view path, const PathRules& rules) {
  const std::string normal = normalizeSeparators(path, rules);
  std::size_t end = 0;
  // A lead byte pairs only with a trail byte value, so a '/' after the bytes of a UTF-8
  // name still separates.
  for (std::size_t k = 0; k < normal.size(); k += strictCharLength(normal, k)) {
    if (normal[k] == rules.separator || (rules.colonEndsDir && normal[k] == ':')) end = k + 1;
  }
  return normal.substr(0, end);
}

std::string fnJoinPath(std::string_view base, std::string_view relative, const PathRules& rules) {
  char separator = rules.separator;
  if (rules.slashWhenGiven &&
      (base.find('/') != std::string_view::npos || relative.find('/') != std::string_view::npos)) {
    separator = '/';
  }
  std::string joined = normalizeSeparators(base, rules);
  std::string tail = normalizeSeparators(relative, rules);
  if (!endsWithSeparator(joined, rules)) joined += rules.separator;
  if (!tail.empty() && tail.front() == rules.separator) tail.erase(0, 1);
  joined += tail;
  if (separator == rules.separator) return joined;
  return replaceAll(joined, std::string_view(&rules.separator, 1), std::string_view(&separator, 1));
}

std::string fnFullPath(std::string_view path, std::string_view programDir, const PathRules& rules) {
  std::string normal = normalizeSeparators(path, rules);
  if (rules.isAbsolute(normal)) return rules.absoluteAsGiven ? std::string(path) : normal;
  return fnJoinPath(programDir, path, rules);
}

std::string fnFullPath(std::string_view path) {
  return fnFullPath(path, programDir(), platform::systemPathRules());
}

std::vector<PathPart> pathParts(std::string_view path) {
  std::vector<PathPart> parts;
  for (std::size_t k = 0; k < path.size();) {
    if (path[k] == '\\' || path[k] == '/') {
      parts.push_back({path.substr(k, 1), true, false});
      ++k;
      continue;
    }
    const std::size_t next = std::min(path.find_first_of("\\/", k), path.size());
    std::string_view name = path.substr(k, next - k);
    const bool utf8 = firstInvalidUtf8(name) == std::string_view::npos;
    if (!utf8) {
      // Code page 932 up to a separator that is no trail byte.
      std::size_t end = k;
      while (end < path.size() && path[end] != '\\' && path[end] != '/') {
        end += strictCharLength(path, end);
      }
      name = path.substr(k, end - k);
    }
    parts.push_back({name, false, utf8});
    k += name.size();
  }
  return parts;
}

namespace {

// The UTF-8 form of the code page 932 `name`; a byte that starts no character stays.
void appendNameInUtf8(std::string_view name, std::string& out) {
  for (std::size_t k = 0; k < name.size();) {
    std::size_t length = 1;
    const char32_t cp = cp932Char(name, k, length);
    if (cp == kNoChar) {
      out += name[k++];
      continue;
    }
    appendUtf8(out, cp);
    k += length;
  }
}

// The parts of a path whose names are all code page 932: split at a separator that is
// no trail byte.
template <typename Visit>
void eachCp932Part(std::string_view path, Visit visit) {
  for (std::size_t k = 0; k < path.size();) {
    if (path[k] == '\\' || path[k] == '/') {
      visit(path.substr(k, 1), true);
      ++k;
      continue;
    }
    std::size_t end = k;
    while (end < path.size() && path[end] != '\\' && path[end] != '/') {
      end += strictCharLength(path, end);
    }
    visit(path.substr(k, end - k), false);
    k = end;
  }
}

bool isAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string utf8Path(std::string_view path) {
  if (isAscii(path)) return std::string(path);
  std::string out;
  out.reserve(path.size() + path.size() / 2);
  for (const PathPart& part : pathParts(path)) {
    if (part.separator || part.utf8) {
      out += part.bytes;
    } else {
      appendNameInUtf8(part.bytes, out);
    }
  }
  return out;
}

std::string cp932Path(std::string_view path) {
  if (isAscii(path)) return std::string(path);
  std::string out;
  out.reserve(path.size());
  eachCp932Part(path, [&](std::string_view part, bool separator) {
    if (separator || isAscii(part)) {
      out += part;
      return;
    }
    const std::vector<PathPart> read = pathParts(part);
    if (read.size() == 1 && !read.front().utf8) {
      out += part;
    } else {
      appendNameInUtf8(part, out);
    }
  });
  return out;
}

const std::string& programDir() {
  if (!programDirOverride().empty()) return programDirOverride();
  // Looked up once: it cannot change while the process runs.
  static const std::string dir = platform::executableDirectory();
  return dir;
}

void setProgramDir(std::string dir) { programDirOverride() = std::move(dir); }

}  // namespace tesvindo
