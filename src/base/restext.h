#pragma once
// Embedded texts: what fnLoadText loads when no file exists at a path. The store
// (base/embedded.h) holds the index "files", which lists the embedded paths relative
// to the program directory, and one item per path named by resTextName.

#include <stdexcept>
#include <string>
#include <string_view>

namespace tesvindo {

// The store lacks the index or the item of a path the index lists. what() is the
// Shift-JIS text "<name> リソースが見つかりません", <name> being the missing item's name.
class EResourceMissing : public std::runtime_error {
 public:
  explicit EResourceMissing(std::string_view name);
};

// "file_" followed by `relative` with "!", "#", ".", "+", "[", "\", "]" escaped as
// "__33__", "__35__", "__46__", "__75__", "__91__", "__92__", "__93__", one after the
// other by literal replace-all, so a trail byte is never escaped.
std::string resTextName(std::string_view relative);

// Looks `path` up: the program directory is removed wherever it occurs, the rest must
// occur in the index (a plain substring search; the empty text never does). On success
// `reader` views the item's bytes (static data, nothing to release). False when the
// index does not list the path; throws EResourceMissing without index or item.
bool fnOpenResText(std::string_view path, std::string_view& reader);

// Loads the embedded text for `path` by the line rules. A path the index does not list
// is alerted as "Resource Name Error:" + path and gives false, `text` untouched.
// Throws EResourceMissing as fnOpenResText does.
bool fnLoadResText(std::string_view path, std::string& text);

}  // namespace tesvindo
