#pragma once
// Directives left unexpanded in an exported file, and a hint at what was meant. The
// output is never changed; these only tell the author.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

// The names a site defines, as written in its text after the imports.
struct SiteNames {
  std::map<std::string, std::vector<std::string>> columns;  // table → its columns
  std::map<std::string, std::string> aliases;               // loop alias → its table
  std::set<std::string> components;
};

// Collects the tables with their header's columns, the loops' aliases (a loop without
// "as" is named by its table) and the components defined in `text`, whose lines that
// hold an opening are `directiveLines` (linesHolding(text, kOpening)).
SiteNames collectSiteNames(std::string_view text,
                           const std::vector<std::string_view>& directiveLines);
SiteNames collectSiteNames(std::string_view text);

struct Leftover {
  std::size_t line = 0;   // 1-based line of the exported file
  std::string directive;  // from "{:" to ":}", as written
  std::string hint;       // "inculde ⇒ include", or empty when nothing is near
};

// Every "{: word(...) :}" on a line of `body`, in order: the directive forms of the
// language and anything shaped like one. A hint names the nearest directive, table
// column, loop alias or component by edit distance.
std::vector<Leftover> findLeftovers(std::string_view body, const SiteNames& names);

// "written ⇒ meant", or empty when nothing is meant.
std::string hintFor(std::string_view written, std::string_view meant);

// "word ⇒ keyword" for the keyword nearest to `word`, or empty when none is near.
std::string keywordHint(std::string_view word);

// The edit distance of two texts counted in characters (a swap of two neighbours is
// one edit).
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidate nearest to `name`, when it is near enough to be a likely slip (at most
// one edit in three characters, at least one); empty otherwise.
std::string nearestName(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace tesvindo
