#pragma once
// The replace-all of one inline form over a text into which earlier forms wrote tags.
//
// The text is read in runs: the whole text, and the content of each element written
// before that lies outside every match. In a run, an element of it counts as a run of
// characters that none of the forms looks for (its bytes masked), so a form takes a
// whole element or none of it: no form crosses a tag the converter wrote, or starts
// inside one. A match never looks into the elements it takes; the content of the
// others is searched as runs of its own.

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/char_blocks.h"
#include "convert/markup_out.h"
#include "convert/markup_scan.h"

namespace tesvindo::markup {

// The fields of a match as bytes of the text read.
using FieldRanges = std::array<Range, 4>;

// Masked copies of the runs being read, one per depth of elements. A deque, so that
// a deeper one never moves those in use.
using RunMasks = std::deque<std::string>;

// Stands for every byte of an element in a masked run: ASCII, no blank, digit, comma,
// separator or bracket, and no trail byte, so a broken character before the element
// stays as short as before the element's "<".
inline constexpr char kMaskByte = '#';

// `make(view)` gives a finder over a run, whose next(pos) is the leftmost match at or
// after the boundary pos of the view, or nothing; `write(in, fields, out)` appends the
// replacement of a match. Every match begins with `opening`: the content of an element
// without its bytes is copied as it stands.
template <class MakeFinder, class Write>
class FormRuns {
 public:
  FormRuns(MarkupView in, std::string_view opening, MakeFinder make, Write write, MarkupOut& out,
           RunMasks& masks)
      : in_(in), opening_(opening), make_(make), write_(write), out_(out), masks_(masks) {}

  void replaceAll() { run(0, in_.text.size(), 0, in_.tags.size(), 0); }

 private:
  // The run [a, b), whose tags are those from `t` to before `endTag`.
  void run(std::size_t a, std::size_t b, std::size_t t, std::size_t endTag, std::size_t depth) {
    if (depth > 0 && findBytes(in_.text.substr(a, b - a), 0, opening_) == npos) {
      out_.copy(in_, {a, b});
      return;
    }
    const std::string_view view =
        t < endTag ? masked(a, b, t, endTag, depth) : in_.text.substr(a, b - a);
    auto find = make_(view);
    std::size_t pos = 0;
    while (std::optional<FormMatch> m = find.next(pos)) {
      if (t < endTag) {
        copyRun(a + pos, a + m->start, t, depth);
        while (t < endTag && in_.tags[t].start < a + m->end) t = after(t);
      } else {
        out_.append(view.substr(pos, m->start - pos));
      }
      FieldRanges fields;
      for (std::size_t f = 0; f < fields.size() && m->fields[f].data() != nullptr; ++f) {
        const std::size_t from = a + static_cast<std::size_t>(m->fields[f].data() - view.data());
        fields[f] = {from, from + m->fields[f].size()};
      }
      write_(in_, fields, out_);
      pos = m->end;
    }
    copyRun(a + pos, b, t, depth);
  }

  // Copies the bytes [x, y) of a run, searching the content of each element in them.
  void copyRun(std::size_t x, std::size_t y, std::size_t& t, std::size_t depth) {
    for (; t < in_.tags.size() && in_.tags[t].start < y; t = after(t)) {
      const WrittenTag& tag = in_.tags[t];
      out_.append(in_.text.substr(x, tag.start - x));
      out_.copyTag(in_, t);
      x = tag.end;
      const std::size_t last = lastOf(t);
      if (last == t) continue;
      run(tag.end, in_.tags[last].start, t + 1, last, depth + 1);
      out_.copyTag(in_, last);
      x = in_.tags[last].end;
    }
    out_.append(in_.text.substr(x, y - x));
  }

  // The last tag of the element that tag t starts: its end tag, or t itself.
  std::size_t lastOf(std::size_t t) const {
    const std::size_t match = in_.tags[t].match;
    return match != kUnpaired && match > t ? match : t;
  }
  // The tag behind the element that tag t starts.
  std::size_t after(std::size_t t) const { return lastOf(t) + 1; }

  std::string_view masked(std::size_t a, std::size_t b, std::size_t t, std::size_t endTag,
                          std::size_t depth) {
    if (masks_.size() <= depth) masks_.resize(depth + 1);
    std::string& mask = masks_[depth];
    mask.assign(in_.text.substr(a, b - a));
    for (; t < endTag; t = after(t)) {
      const std::size_t from = in_.tags[t].start;
      const std::size_t to = in_.tags[lastOf(t)].end;
      mask.replace(from - a, to - from, to - from, kMaskByte);
    }
    return mask;
  }

  MarkupView in_;
  std::string_view opening_;
  MakeFinder make_;
  Write write_;
  MarkupOut& out_;
  RunMasks& masks_;
};

template <class MakeFinder, class Write>
void replaceForms(MarkupView in, std::string_view opening, MakeFinder make, Write write,
                  MarkupOut& out, RunMasks& masks) {
  FormRuns<MakeFinder, Write>(in, opening, make, write, out, masks).replaceAll();
}

}  // namespace tesvindo::markup
