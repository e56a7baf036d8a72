#include "pipeline/fast/definition_index.h"

#include <algorithm>
#include <limits>

#include "base/bytes.h"
#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "text/regexp.h"
#include "text/regexp_engine.h"

namespace tesvindo {
namespace {

constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();
// How far around a change the lines that a begin line could share with it are looked
// at; a change in longer lines drops the list.
constexpr std::size_t kReach = 4096;
// Longer than any keyword: the bytes around a junction that a keyword could span.
constexpr std::size_t kJunction = 64;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The key under which a plain name is listed: its single-byte letters lower-cased, as
// the block search ignores their case while a double-byte character must match
// exactly. Empty for a name that is not plain.
std::string nameKey(std::string_view name) {
  std::string key;
  for (std::size_t k = 0; k < name.size();) {
    const auto c = static_cast<unsigned char>(name[k]);
    if (isLeadByte(c)) {
      if (k + 1 >= name.size() || !isTrailByteValue(static_cast<unsigned char>(name[k + 1]))) {
        return {};
      }
      key.append(name, k, 2);
      k += 2;
      continue;
    }
    const bool single = (c >= 0xA1 && c <= 0xDF) || isPlainNameByte(c);
    if (!single) return {};
    key += lower(name[k]);
    ++k;
  }
  return key;
}

std::size_t countNoCase(std::string_view text, std::string_view keyword) {
  std::size_t count = 0;
  for (std::size_t k = 0; k + keyword.size() <= text.size(); ++k) {
    std::size_t i = 0;
    while (i < keyword.size() && lower(text[k + i]) == keyword[i]) ++i;
    if (i == keyword.size()) ++count;
  }
  return count;
}

bool containsNoCase(std::string_view text, std::string_view keyword) {
  return countNoCase(text, keyword) > 0;
}

// Whether `keyword` occurs in before + middle + after.
bool spans(std::string_view before, std::string_view middle, std::string_view after,
           std::string_view keyword) {
  if (middle.size() <= 2 * kJunction) {
    return containsNoCase(std::string(before) + std::string(middle) + std::string(after), keyword);
  }
  return containsNoCase(middle, keyword) ||
         containsNoCase(std::string(before) + std::string(middle.substr(0, kJunction)), keyword) ||
         containsNoCase(std::string(middle.substr(middle.size() - kJunction)) + std::string(after),
                        keyword);
}

}  // namespace

DefinitionIndex::DefinitionIndex(std::string_view beginPattern, std::string_view keyword)
    : beginPattern_(beginPattern), keyword_(keyword) {}

bool DefinitionIndex::build(const StageText& text) {
  const std::string_view whole = text.whole();
  firstStart_.clear();
  try {
    // Every place where a begin line of any name starts, overlapping ones included:
    // the begin line of a plain name starts where the any-name line starts and names
    // exactly it, as no shorter name can end before a ")".
    const auto compiled = compilePattern(fillInPattern(beginPattern_, ptnAnyName), false, true);
    RegMatch match;
    for (std::size_t from = 0; from <= whole.size() && searchFrom(*compiled, whole, from, match);) {
      const std::string key = nameKey(match.group(whole, 2));
      if (!key.empty()) firstStart_.emplace(key, static_cast<std::size_t>(match.start[0]));
      from = static_cast<std::size_t>(match.start[0]) + 1;
    }
  } catch (const ERegExpr&) {
    return false;
  }
  built_ = true;
  builtSize_ = whole.size();
  changedFrom_ = kNowhere;
  changedToEnd_ = kNowhere;
  return true;
}

std::size_t DefinitionIndex::nowAt(const StageText& text, std::size_t start) const {
  if (start < changedFrom_) return start;
  const std::size_t toEnd = builtSize_ - start;
  return toEnd <= changedToEnd_ ? text.size() - toEnd : kNowhere;
}

BlockStatus DefinitionIndex::blockAt(const StageText& text, std::size_t at,
                                     const std::string& pattern, std::string& argument,
                                     std::string& whole, std::string& body) const {
  const std::string_view front = text.front();
  if (at >= front.size()) {
    return stageBlock(pattern, text.rest().substr(at - front.size()), argument, whole, body);
  }
  // The front alone gives the block the whole text gives when the block holds no
  // other begin line (one could take a name reaching past the front) and a word byte
  // follows it in the front (no line of it can reach further).
  const std::string_view view = front.substr(at);
  if (stageBlock(pattern, view, argument, whole, body) == BlockStatus::Found &&
      countNoCase(whole, "begin-") == 1 &&
      std::any_of(view.begin() + static_cast<std::ptrdiff_t>(whole.size()), view.end(),
                  [](char c) { return isWordByte(static_cast<unsigned char>(c)); })) {
    return BlockStatus::Found;
  }
  return stageBlock(pattern, text.whole().substr(at), argument, whole, body);
}

BlockStatus DefinitionIndex::find(const StageText& text, const std::string& name,
                                  std::string& argument, std::string& whole, std::string& body) {
  const std::string pattern = fillInPattern(beginPattern_, quoteSjisName(name));
  const std::string key = nameKey(name);
  for (int attempt = 0; !key.empty() && attempt < 2; ++attempt) {
    if (!built_ && !build(text)) break;
    const auto first = firstStart_.find(key);
    if (first == firstStart_.end()) {
      argument.clear();
      whole.clear();
      body.clear();
      return BlockStatus::None;
    }
    const std::size_t at = nowAt(text, first->second);
    if (at != kNowhere) return blockAt(text, at, pattern, argument, whole, body);
    built_ = false;  // it lies between changes: list anew
  }
  return stageBlock(pattern, text.whole(), argument, whole, body);
}

void DefinitionIndex::replaced(const StageText& text, std::size_t at, std::string_view removed,
                               std::size_t inserted) {
  if (!built_) return;
  // A begin line that the change made, moved or broke shares a line with the change,
  // or with the first word byte before or after it (the blanks, line breaks and
  // symbols a begin line may hold around its keyword are all non-word bytes).
  const std::string_view front = text.front();
  const std::string_view after = text.rest().substr(inserted);
  std::size_t from = at;
  while (from > 0 && at - from < kReach && !isWordByte(static_cast<unsigned char>(front[from - 1])))
    --from;
  while (from > 0 && at - from < kReach && front[from - 1] != '\n') --from;
  std::size_t to = 0;
  while (to < after.size() && to < kReach && !isWordByte(static_cast<unsigned char>(after[to])))
    ++to;
  while (to < after.size() && to < kReach && after[to] != '\n') ++to;
  const std::string_view before = front.substr(from);
  const std::string_view next = after.substr(0, to);
  if (at - from >= kReach || to >= kReach ||
      spans(before, text.rest().substr(0, inserted), next, keyword_) ||
      spans(before, removed, next, keyword_)) {
    built_ = false;
    return;
  }
  changedFrom_ = std::min(changedFrom_, at);
  changedToEnd_ = std::min(changedToEnd_, text.size() - at - inserted);
}

}  // namespace tesvindo
