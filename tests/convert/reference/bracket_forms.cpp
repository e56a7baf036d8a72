#include <algorithm>

#include "convert/reference/inline_forms.h"
#include "convert/reference/markup_chars.h"
#include "convert/reference/markup_scan.h"

namespace tesvindo::reference {
namespace {

using namespace markup;

// Where the fields of a bracket form may lie.
struct Head {
  std::size_t fields = 0;   // behind the separators and spaces: the first field's start
  std::size_t back = npos;  // the separator or space before `fields` that the first field
                            // takes back when it cannot start at `fields`; npos if none
  std::size_t close = 0;    // the first "】" behind the opening
};

// Reads the fields of a form whose head is read into `m`; false when they do not fit.
using Fields = bool (*)(std::string_view, const Head&, FormMatch& m);

// Length of a separator "：" or ":" at k, or 0.
std::size_t separatorLen(std::string_view s, std::size_t k) {
  if (startsWith(s, k, kFullColon)) return kFullColon.size();
  return (k < s.size() && s[k] == ':') ? 1 : 0;
}

// Reads '(：|:)+ *' at k. The first separator is required and never taken back.
bool readSeparators(std::string_view s, std::size_t k, Head& head) {
  const std::size_t first = separatorLen(s, k);
  if (first == 0) return false;
  k += first;
  while (const std::size_t len = separatorLen(s, k)) {
    head.back = k;
    k += len;
  }
  while (k < s.size() && s[k] == ' ') head.back = k++;
  head.fields = k;
  return true;
}

// Leftmost form with the given opening at or after pos. Every part of a form but its
// last character excludes "】", so a form ends at the first "】" behind its opening.
// When the fields do not fit there, they do not fit for a later opening before that
// "】" either (the earlier first field could take that opening in), so the search goes
// on behind it.
std::optional<FormMatch> findForm(std::string_view s, std::size_t pos, std::string_view opening,
                                  CloseFinder& closes, Fields fields) {
  for (std::size_t i = pos; i < s.size();) {
    if (!startsWith(s, i, opening)) {
      i += strictCharLength(s, i);
      continue;
    }
    const std::size_t after = i + opening.size();
    Head head;
    if (!readSeparators(s, after, head)) {
      i = after;
      continue;
    }
    head.close = closes.next(after);
    if (head.close == s.size() || isLineBreak(s[head.close])) {
      i = head.close;
      continue;
    }
    FormMatch m{i, head.close + kFormClose.size(), {}};
    if (fields(s, head, m)) return m;
    i = head.close;
  }
  return std::nullopt;
}

// The two text fields of a form, separated by a comma, that end at `limit` (the "】",
// or for an image the comma before the width).
struct TwoFields {
  std::string_view first, second;
};

// The first field ends lazily, at the first comma behind its first character; that
// comma serves unless the comma at `limit` follows it at once, and then no later one
// serves. Only when the first field starts with a comma does taking back a separator
// or space give a new choice: that comma.
std::optional<TwoFields> splitFields(std::string_view s, const Head& head, std::size_t limit) {
  if (head.fields >= limit) return std::nullopt;
  std::size_t start = head.fields;
  std::size_t comma = s.substr(0, limit).find(',', start + strictCharLength(s, start));
  if (comma == npos || comma + 1 == limit) {
    if (s[start] != ',' || head.back == npos || start + 1 == limit) return std::nullopt;
    comma = start;
    start = head.back;
  }
  const std::size_t firstEnd =
      std::max(start + strictCharLength(s, start), trimEnd(s, start, comma));
  // The second field takes one character at least: of blanks alone, the last one.
  const std::size_t second = skipBlanks(s, comma + 1, limit);
  TwoFields f{s.substr(start, firstEnd - start), s.substr(limit - 1, 1)};
  if (second < limit) f.second = s.substr(second, trimEnd(s, second, limit) - second);
  return f;
}

// Start of the run of digits that ends at `to`, not going below `from`.
std::size_t digitsStart(std::string_view s, std::size_t from, std::size_t to) {
  while (to > from && isDigit(s[to - 1])) --to;
  return to;
}

// Reads 'WS*,WS*(\d+?)WS*' backwards from `to`: the digits, and the comma's position.
std::optional<std::size_t> numberBack(std::string_view s, std::size_t from, std::size_t to,
                                      std::string_view& digits) {
  const std::size_t end = trimEnd(s, from, to);
  const std::size_t start = digitsStart(s, from, end);
  const std::size_t before = trimEnd(s, from, start);
  if (start == end || before == from || s[before - 1] != ',') return std::nullopt;
  digits = s.substr(start, end - start);
  return before - 1;
}

// Fields: the source, the alternative text, the width and the height.
bool imageFields(std::string_view s, const Head& head, FormMatch& m) {
  std::string_view width, height;
  const auto heightComma = numberBack(s, head.fields, head.close, height);
  if (!heightComma) return false;
  const auto widthComma = numberBack(s, head.fields, *heightComma, width);
  if (!widthComma) return false;
  const auto f = splitFields(s, head, *widthComma);
  if (!f) return false;
  m.fields = {f->first, f->second, width, height};
  return true;
}

// Fields: the address and the text.
bool linkTextFields(std::string_view s, const Head& head, FormMatch& m) {
  const auto f = splitFields(s, head, head.close);
  if (!f) return false;
  m.fields = {f->first, f->second};
  return true;
}

// The address runs lazily to the blanks before "】"; it takes back a separator or space
// only when nothing else stands before "】". Field: the address.
bool linkFields(std::string_view s, const Head& head, FormMatch& m) {
  std::size_t start = head.fields;
  if (start == head.close) start = head.back;
  if (start == npos) return false;
  const std::size_t end =
      std::max(start + strictCharLength(s, start), trimEnd(s, start, head.close));
  m.fields = {s.substr(start, end - start)};
  return true;
}

std::vector<FormMatch> matchesOf(std::string_view text, std::string_view opening, Fields fields) {
  CloseFinder closes(text, kFormClose);
  return everyMatch([&](std::size_t pos) { return findForm(text, pos, opening, closes, fields); });
}

}  // namespace

std::vector<FormMatch> imageMatches(std::string_view text) {
  return matchesOf(text, kImageOpen, imageFields);
}

std::vector<FormMatch> linkTextMatches(std::string_view text) {
  return matchesOf(text, kLinkOpen, linkTextFields);
}

std::vector<FormMatch> linkMatches(std::string_view text) {
  return matchesOf(text, kLinkOpen, linkFields);
}

}  // namespace tesvindo::reference
