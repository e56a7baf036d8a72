/*
 * Turns a path into an embedded text in two lookups: the path without the program directory must
 * occur in the index item, and its escaped form then names the item holding the bytes. Loading
 * builds on opening and copies the viewed bytes out with normalized lines. An unlisted path is an
 * ordinary false result, whereas a missing item throws.
 */
#include "base/restext.h"

#include "base/alert.h"
#include "base/embedded.h"
#include "base/lines.h"
#include "base/paths.h"
#include "base/replace.h"

namespace tesvindo {
namespace {

// "%s リソースが見つかりません"
constexpr std::string_view kMsgResourceMissing =
    "%s \x83\x8A\x83\\\x81[\x83X\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1";
constexpr std::string_view kMsgResourceNameError = "Resource Name Error:";
constexpr std::string_view kIndexName = "files";

struct Escape {
  std::string_view character;
  std::string_view replacement;
};
// In this order; cmake/embed_texts.cmake names the items the same way.
constexpr Escape kEscapes[] = {
    {"!", "__33__"}, {"#", "__35__"},  {".", "__46__"}, {"+", "__75__"},
    {"[", "__91__"}, {"\\", "__92__"}, {"]", "__93__"},
};

// The bytes of the item `name`, which the store must hold.
std::string_view requireItem(std::string_view name) {
  const EmbeddedItem* item = findEmbedded(name);
  if (item == nullptr) throw EResourceMissing(name);
  return item->bytes;
}

}  // namespace

EResourceMissing::EResourceMissing(std::string_view name)
    : std::runtime_error(replaceAll(kMsgResourceMissing, "%s", name)) {}

std::string resTextName(std::string_view relative) {
  std::string name(relative);
  // No replacement contains an escaped character, so later rounds leave earlier results alone:
  // "a+b.txt" becomes "a+b__46__txt", then "a__75__b__46__txt".
  for (const Escape& e : kEscapes) name = replaceAll(name, e.character, e.replacement);
  return "file_" + name;
}

bool fnOpenResText(std::string_view path, std::string_view& reader) {
  const std::string index = normalizeLines(requireItem(kIndexName));
  const std::string relative = replaceAll(path, fnFullPath(""), "");
  // The empty test must stay: find would report an empty string at offset 0, as if listed.
  if (relative.empty() || index.find(relative) == std::string::npos) return false;
  reader = requireItem(resTextName(relative));
  return true;
}

bool fnLoadResText(std::string_view path, std::string& text) {
  std::string_view reader;
  if (!fnOpenResText(path, reader)) {
    alert(std::string(kMsgResourceNameError) + std::string(path));
    return false;
  }
  text = normalizeLines(reader);
  return true;
}

}  // namespace tesvindo
