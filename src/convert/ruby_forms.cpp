#include "convert/form_runs.h"
#include "convert/inline_forms.h"
#include "convert/markup_chars.h"
#include "convert/markup_scan.h"

namespace tesvindo {
namespace {

using namespace markup;

// A byte the ruby base may hold: anything but white space and ">".
bool isBaseByte(char b) { return !isBlank(b) && !isLineBreak(b) && b != '>'; }

// The reading behind a "〔", and the end of the form.
struct Reading {
  std::string_view text;
  std::size_t end;
};

// The reading of a "〔" at x: its text up to the first "〕" on the line, without the
// blanks around it. A reading of blanks alone keeps its last blank, since the reading
// takes one character at least. Nothing when there is no "〕" or nothing before it.
std::optional<Reading> readingAt(std::string_view s, std::size_t x, CloseFinder& closes) {
  const std::size_t from = x + kRubyOpen.size();
  const std::size_t close = closes.next(from);
  if (close == s.size() || isLineBreak(s[close]) || close == from) return std::nullopt;
  std::size_t left = skipBlanks(s, from, close);
  std::size_t right = trimEnd(s, left, close);
  if (left == close) {
    left = close - 1;
    right = close;
  }
  return Reading{s.substr(left, right - left), close + kRubyClose.size()};
}

// Fields: the base and the reading.
FormMatch rubyMatch(std::string_view s, std::size_t start, std::size_t baseStart,
                    std::size_t baseEnd, const Reading& reading) {
  return FormMatch{start, reading.end, {s.substr(baseStart, baseEnd - baseStart), reading.text}};
}

void writeRuby(MarkupView in, const FieldRanges& f, MarkupOut& out) {
  const Range base = f[0], reading = f[1];
  out.startTag("<ruby title=\"");
  out.attribute(in, reading);
  out.endTag("\">", TagKind::Start);
  out.markup("<rb>");
  out.copy(in, base);
  out.markup("</rb><rp>(</rp><rt>");
  out.copy(in, reading);
  out.markup("</rt><rp>)</rp></ruby>");
}

// Leftmost ruby at or after pos. The base is a run of base characters that starts at
// pos or behind white space or ">", with the spaces and tabs before it; its lazy end is
// the first "〔" with a reading, inside the run or behind blanks after it. When a run
// has none, no start inside it has one either, so the search goes on behind the run.
std::optional<FormMatch> findRuby(std::string_view s, std::size_t pos, CloseFinder& closes) {
  const std::size_t n = s.size();
  for (std::size_t i = pos; i < n;) {
    std::size_t j = i;
    while (j < n && (s[j] == ' ' || s[j] == '\t')) ++j;
    if (j == n) break;
    if (!isBaseByte(s[j])) {
      i = j + 1;
      continue;
    }
    std::size_t k = j + strictCharLength(s, j);
    for (; k < n && isBaseByte(s[k]); k += strictCharLength(s, k)) {
      if (!startsWith(s, k, kRubyOpen)) continue;
      if (const auto reading = readingAt(s, k, closes)) return rubyMatch(s, i, j, k, *reading);
    }
    const std::size_t g = skipBlanks(s, k, n);
    if (g > k && startsWith(s, g, kRubyOpen)) {
      if (const auto reading = readingAt(s, g, closes)) return rubyMatch(s, i, j, k, *reading);
    }
    i = k;
  }
  return std::nullopt;
}

// The rubies of a run.
class RubyFinder {
 public:
  explicit RubyFinder(std::string_view s) : s_(s), closes_(s, kRubyClose) {}
  std::optional<FormMatch> next(std::size_t pos) { return findRuby(s_, pos, closes_); }

 private:
  std::string_view s_;
  CloseFinder closes_;
};

}  // namespace

void rubyForms(MarkupView in, MarkupOut& out, RunMasks& masks) {
  replaceForms(
      in, kRubyOpen, [](std::string_view run) { return RubyFinder(run); }, writeRuby, out, masks);
}

}  // namespace tesvindo
