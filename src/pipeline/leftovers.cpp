#include "pipeline/leftovers.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/lines.h"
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

struct Directive {
  std::size_t begin = 0, end = 0;  // "{:" to past ":}" in the line
  std::string word, argument;      // argument empty and word empty when not shaped
};

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The directives shaped "{: word(argument) :}" on one line, left to right. "{:" is
// looked for at character boundaries only, so a trail byte "{" starts none.
std::vector<Directive> directivesOn(std::string_view line) {
  std::vector<Directive> found;
  if (line.find(kOpening) == std::string_view::npos) return found;  // most lines: no walk
  for (std::size_t k = 0; k < line.size();) {
    if (line.compare(k, kOpening.size(), kOpening) != 0) {
      k += std::max<std::size_t>(1, charLength(line, k));
      continue;
    }
    const std::size_t close = line.find(kClosing, k + kOpening.size());
    if (close == std::string_view::npos) break;
    const std::string_view inside = trim(line.substr(k + 2, close - k - 2));
    std::size_t w = 0;
    while (w < inside.size() && isWordByte(inside[w])) ++w;
    if (w > 0 && w < inside.size() && inside[w] == '(' && inside.back() == ')') {
      found.push_back({k, close + 2, std::string(inside.substr(0, w)),
                       std::string(inside.substr(w + 1, inside.size() - w - 2))});
    }
    k = close + 2;
  }
  return found;
}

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

std::string hintFor(std::string_view written, const std::string& meant) {
  return meant.empty() ? std::string() : std::string(written) + std::string(kArrow) + meant;
}

// A loop reference: the alias, then the column of the alias's table. A column that
// holds the one asked for among words parted by spaces points at a header written
// with spaces instead of tabs.
std::string loopHint(const std::string& argument, const SiteNames& names) {
  const std::size_t dot = argument.find('.');
  if (dot == std::string::npos) return {};
  const std::string alias = argument.substr(0, dot), column = argument.substr(dot + 1);
  const auto aliasAt = names.aliases.find(alias);
  if (aliasAt == names.aliases.end())
    return hintFor(alias, nearestName(alias, keysOf(names.aliases)));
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

std::string hintOf(const Directive& d, const SiteNames& names) {
  const auto& words = directiveWords();
  if (std::find(words.begin(), words.end(), d.word) == words.end()) {
    return hintFor(d.word, nearestName(d.word, words));
  }
  if (d.word == "include" && !names.components.count(d.argument)) {
    return hintFor(d.argument,
                   nearestName(d.argument, {names.components.begin(), names.components.end()}));
  }
  if (d.word == "loop") return loopHint(d.argument, names);
  return {};
}

}  // namespace

SiteNames collectSiteNames(std::string_view text) {
  SiteNames names;
  // Only lines with a directive matter; the text may be large.
  forEachLineHolding(text, kOpening, [&](std::string_view line) {
    std::string headerOf;  // the table whose header is the next line
    bool headerDue = false;
    for (const Directive& d : directivesOn(line)) {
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
    if (!headerDue) return;
    if (const auto header = lineAfter(text, line)) names.columns[headerOf] = splitOn(*header, '\t');
  });
  return names;
}

std::vector<Leftover> findLeftovers(std::string_view body, const SiteNames& names) {
  std::vector<Leftover> leftovers;
  LineCounter lines(body);
  forEachLineHolding(body, kOpening, [&](std::string_view line) {
    for (const Directive& d : directivesOn(line)) {
      const std::size_t number =
          lines.lineOf(static_cast<std::size_t>(line.data() - body.data())) + 1;
      leftovers.push_back(
          {number, std::string(line.substr(d.begin, d.end - d.begin)), hintOf(d, names)});
    }
  });
  return leftovers;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  const auto x = characters(a), y = characters(b);
  // Optimal string alignment: insertions, deletions, substitutions, neighbour swaps.
  std::vector<std::vector<std::size_t>> d(x.size() + 1, std::vector<std::size_t>(y.size() + 1));
  for (std::size_t i = 0; i <= x.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= y.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t cost = x[i - 1] == y[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[x.size()][y.size()];
}

std::string nearestName(std::string_view name, const std::vector<std::string>& candidates) {
  const std::size_t allowed = std::max<std::size_t>(1, (characters(name).size() + 2) / 3);
  std::string best;
  std::size_t bestDistance = allowed + 1;
  for (const auto& candidate : candidates) {
    const std::size_t distance = editDistance(name, candidate);
    if (distance > 0 && distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace tesvindo
