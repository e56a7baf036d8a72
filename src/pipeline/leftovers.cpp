#include "pipeline/leftovers.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/char_blocks.h"
#include "base/lines.h"
#include "pipeline/directive_shapes.h"
#include "pipeline/directive_syntax.h"

namespace tesvindo {
namespace {

// The arrow of a hint, "written ⇒ meant" ("⇒" in Shift-JIS; "→" marks tabs in the
// examples of the guide and the test cases).
constexpr std::string_view kArrow = " \x81\xCB ";

const std::vector<std::string>& directiveWords() {
  static const std::vector<std::string> words(kKeywords.begin(), kKeywords.end());
  return words;
}

// Empty parts are kept, so positions stay true: "a", tab, tab, "b" gives three parts, and an empty
// text gives one empty part.
std::vector<std::string> splitOn(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t k = text.find(separator, start);
    parts.emplace_back(text.substr(start, k == std::string_view::npos ? k : k - start));
    if (k == std::string_view::npos) return parts;
    start = k + 1;
  }
}

// The characters of `text`, each as its bytes.
std::vector<std::string_view> characters(std::string_view text) {
  // The views point into `text`, which must outlive them.
  std::vector<std::string_view> chars;
  for (std::size_t k = 0; k < text.size();) {
    const std::size_t n = std::max<std::size_t>(1, charLength(text, k));
    chars.push_back(text.substr(k, n));
    k += n;
  }
  return chars;
}

template <class Map>
std::vector<std::string> keysOf(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

// A loop reference: the alias, then the column of the alias's table. A column that
// holds the one asked for among words parted by spaces points at a header written
// with spaces instead of tabs.
std::string loopHint(const std::string& argument, const SiteNames& names) {
  const std::size_t dot = argument.find('.');
  if (dot == std::string::npos) return {};
  const std::string alias = argument.substr(0, dot), column = argument.substr(dot + 1);
  const auto aliasAt = names.aliases.find(alias);
  if (aliasAt == names.aliases.end()) {
    // The table's name written where its loop's alias belongs.
    for (const auto& [loopAlias, table] : names.aliases) {
      if (table == alias) return hintFor(alias, loopAlias);
    }
    return hintFor(alias, nearestName(alias, keysOf(names.aliases)));
  }
  const auto table = names.columns.find(aliasAt->second);
  if (table == names.columns.end()) return {};
  const auto& columns = table->second;
  if (std::find(columns.begin(), columns.end(), column) != columns.end()) return {};
  for (const auto& candidate : columns) {
    const auto words = splitOn(candidate, ' ');
    if (words.size() > 1 && std::find(words.begin(), words.end(), column) != words.end()) {
      return hintFor(column, candidate);
    }
  }
  return hintFor(column, nearestName(column, columns));
}

// A shape written with blanks where the language has none is a directive meant when its
// word, blanks taken out, is a keyword or near one.
bool meantAsDirective(const DirectiveShape& d) {
  if (!d.blanked) return true;
  return isKeyword(d.word) || !nearestName(d.word, directiveWords()).empty();
}

std::string hintOf(const DirectiveShape& d, const SiteNames& names) {
  if (d.blanked) return hintFor(d.writtenHead, d.word + "(");
  if (!isKeyword(d.word)) return keywordHint(d.word);
  if (d.word == "include" && !names.components.count(d.argument)) {
    return hintFor(d.argument,
                   nearestName(d.argument, {names.components.begin(), names.components.end()}));
  }
  if (d.word == "loop") return loopHint(d.argument, names);
  return {};
}

}  // namespace

std::string hintFor(std::string_view written, std::string_view meant) {
  return meant.empty() ? std::string()
                       : std::string(written) + std::string(kArrow) + std::string(meant);
}

std::string keywordHint(std::string_view word) {
  return hintFor(word, nearestName(word, directiveWords()));
}

SiteNames collectSiteNames(std::string_view text) {
  return collectSiteNames(text, linesHolding(text, kOpening));
}

SiteNames collectSiteNames(std::string_view text,
                           const std::vector<std::string_view>& directiveLines) {
  SiteNames names;
  // Only lines with a directive matter; the text may be large.
  for (const std::string_view line : directiveLines) {
    std::string headerOf;  // the table whose header is the next line
    bool headerDue = false;
    for (const DirectiveShape& d : directiveShapesOn(line)) {
      if (!d.parenthesised || d.blanked) continue;
      if (d.word == "begin-define-table") {
        names.columns[d.argument];  // no header line yet: no columns
        headerOf = d.argument;
        headerDue = true;
      } else if (d.word == "begin-exec-loop") {
        const std::size_t as = d.argument.find(" as ");
        const std::string table = d.argument.substr(0, as);
        names.aliases[as == std::string::npos ? table : d.argument.substr(as + 4)] = table;
      } else if (d.word == "begin-define-component") {
        names.components.insert(d.argument);
      }
    }
    if (!headerDue) continue;
    if (const auto header = lineAfter(text, line)) names.columns[headerOf] = splitOn(*header, '\t');
  }
  return names;
}

std::vector<Leftover> findLeftovers(std::string_view body, const SiteNames& names) {
  std::vector<Leftover> leftovers;
  // Most pages hold no opening at all, which a search on every thread tells soonest.
  if (!holdsBytes(body, kOpening)) return leftovers;
  LineCounter lines(body);
  forEachLineHolding(body, kOpening, [&](std::string_view line) {
    for (const DirectiveShape& d : directiveShapesOn(line)) {
      if (!d.parenthesised || !meantAsDirective(d)) continue;
      const std::size_t number =
          lines.lineOf(static_cast<std::size_t>(line.data() - body.data())) + 1;
      leftovers.push_back(
          {number, std::string(line.substr(d.begin, d.end - d.begin)), hintOf(d, names)});
    }
  });
  return leftovers;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  // Comparing characters rather than bytes makes a wrong double-byte character one edit, not two.
  // d[i][j] is the distance between the first i characters of `a` and the first j of `b`, so the
  // last cell is the answer.
  const auto x = characters(a), y = characters(b);
  // Optimal string alignment: insertions, deletions, substitutions, neighbour swaps.
  std::vector<std::vector<std::size_t>> d(x.size() + 1, std::vector<std::size_t>(y.size() + 1));
  // Against an empty text, the distance is the number of characters to delete or insert.
  for (std::size_t i = 0; i <= x.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= y.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t cost = x[i - 1] == y[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // For "ab" and "ba" this finds the swap at i = j = 2 and takes d[0][0] + 1 = 1, where the
      // three edits above give 2.
      if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[x.size()][y.size()];
}

std::string nearestName(std::string_view name, const std::vector<std::string>& candidates) {
  // A third of the length, rounded up: 3 characters allow 1 edit, 4 allow 2, and 7 allow 3. An
  // empty name still allows 1.
  const std::size_t allowed = std::max<std::size_t>(1, (characters(name).size() + 2) / 3);
  std::string best;
  // Starting one past the limit lets the single comparison below enforce both the limit and the
  // best so far.
  std::size_t bestDistance = allowed + 1;
  for (const auto& candidate : candidates) {
    const std::size_t distance = editDistance(name, candidate);
    // Distance 0 is the name itself, which would be no hint; the strict comparison keeps the
    // earlier candidate on a tie.
    if (distance > 0 && distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace tesvindo
