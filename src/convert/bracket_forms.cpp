#include <algorithm>

#include "convert/form_runs.h"
#include "convert/inline_forms.h"
#include "convert/markup_chars.h"
#include "convert/markup_scan.h"

namespace tesvindo {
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

// Appends the replacement of a form from its fields.
using Write = void (*)(MarkupView in, const FieldRanges& f, MarkupOut& out);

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

void writeImage(MarkupView in, const FieldRanges& f, MarkupOut& out) {
  out.startTag("<img src=\"");
  out.attribute(in, f[0]);
  out.append("\" width=\"");
  out.attribute(in, f[2]);
  out.append("\" height=\"");
  out.attribute(in, f[3]);
  out.append("\" alt=\"");
  out.attribute(in, f[1]);
  out.endTag("\" />", TagKind::Empty);
}

// Fields: the address and the text.
bool linkTextFields(std::string_view s, const Head& head, FormMatch& m) {
  const auto f = splitFields(s, head, head.close);
  if (!f) return false;
  m.fields = {f->first, f->second};
  return true;
}

// '<a href="$1" title="$2">$2</a>', and '<a href="$1" title="$1">$1</a>' when both are
// the same field.
void writeAnchor(MarkupView in, Range href, Range text, MarkupOut& out) {
  out.startTag("<a href=\"");
  out.attribute(in, href);
  out.append("\" title=\"");
  out.attribute(in, text);
  out.endTag("\">", TagKind::Start);
  out.copy(in, text);
  out.markup("</a>");
}

void writeLinkText(MarkupView in, const FieldRanges& f, MarkupOut& out) {
  writeAnchor(in, f[0], f[1], out);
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

void writeLink(MarkupView in, const FieldRanges& f, MarkupOut& out) {
  writeAnchor(in, f[0], f[0], out);
}

// The forms with one opening in a run.
class BracketFinder {
 public:
  BracketFinder(std::string_view s, std::string_view opening, Fields fields)
      : s_(s), opening_(opening), fields_(fields), closes_(s, kFormClose) {}
  std::optional<FormMatch> next(std::size_t pos) {
    return findForm(s_, pos, opening_, closes_, fields_);
  }

 private:
  std::string_view s_, opening_;
  Fields fields_;
  CloseFinder closes_;
};

void replaceBrackets(MarkupView in, std::string_view opening, Fields fields, Write write,
                     MarkupOut& out, RunMasks& masks) {
  replaceForms(
      in, opening, [&](std::string_view run) { return BracketFinder(run, opening, fields); }, write,
      out, masks);
}

}  // namespace

void imageForms(MarkupView in, MarkupOut& out, RunMasks& masks) {
  replaceBrackets(in, kImageOpen, imageFields, writeImage, out, masks);
}

void linkTextForms(MarkupView in, MarkupOut& out, RunMasks& masks) {
  replaceBrackets(in, kLinkOpen, linkTextFields, writeLinkText, out, masks);
}

void linkForms(MarkupView in, MarkupOut& out, RunMasks& masks) {
  replaceBrackets(in, kLinkOpen, linkFields, writeLink, out, masks);
}

}  // namespace tesvindo
