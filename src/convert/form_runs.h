#pragma once
// The replace-all of one inline form over a text into which earlier forms wrote tags.
//
// The text is read in runs: the whole text, and the content of each element written
// before that lies outside every match. In a run, an element of it counts as a run of
// characters that none of the forms looks for (its bytes masked), so a form takes a
// whole element or none of it: no form crosses a tag the converter wrote, or starts
// inside one. A match never looks into the elements it takes; the content of the
// others is searched as runs of its own.

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// replacement of a match.
template <class MakeFinder, class Write>
class FormRuns {
 public:
  FormRuns(MarkupView in, MakeFinder make, Write write, MarkupOut& out, RunMasks& masks)
      : in_(in), make_(make), write_(write), out_(out), masks_(masks) {}

  void replaceAll() { run(0, in_.text.size(), 0, in_.tags.size(), 0); }

 private:
  // The run [a, b), whose tags are those from `t` to before `endTag`.
  void run(std::size_t a, std::size_t b, std::size_t t, std::size_t endTag, std::size_t depth) {
    const std::string_view view =
        t < endTag ? masked(a, b, t, endTag, depth) : in_.text.substr(a, b - a);
    auto find = make_(view);
    std::size_t pos = 0;
    while (std::optional<FormMatch> m = find.next(pos)) {
      copyRun(a + pos, a + m->start, t, depth);
      while (t < endTag && in_.tags[t].start < a + m->end) t = after(t);
      FieldRanges fields;
      for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::string_view field = m->fields[f];
        if (field.data() == nullptr) continue;
        const std::size_t from = a + static_cast<std::size_t>(field.data() - view.data());
        fields[f] = {from, from + field.size()};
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
      if (tag.match <= t) continue;
      run(tag.end, in_.tags[tag.match].start, t + 1, tag.match, depth + 1);
      out_.copyTag(in_, tag.match);
      x = in_.tags[tag.match].end;
    }
    out_.append(in_.text.substr(x, y - x));
  }

  // The tag behind tag t and, for a start tag, behind its element.
  std::size_t after(std::size_t t) const { return std::max(t, in_.tags[t].match) + 1; }

  std::string_view masked(std::size_t a, std::size_t b, std::size_t t, std::size_t endTag,
                          std::size_t depth) {
    if (masks_.size() <= depth) masks_.resize(depth + 1);
    std::string& mask = masks_[depth];
    mask.assign(in_.text.substr(a, b - a));
    for (; t < endTag; t = after(t)) {
      const std::size_t from = in_.tags[t].start;
      const std::size_t to = in_.tags[std::max(t, in_.tags[t].match)].end;
      mask.replace(from - a, to - from, to - from, kMaskByte);
    }
    return mask;
  }

  MarkupView in_;
  MakeFinder make_;
  Write write_;
  MarkupOut& out_;
  RunMasks& masks_;
};

template <class MakeFinder, class Write>
void replaceForms(MarkupView in, MakeFinder make, Write write, MarkupOut& out, RunMasks& masks) {
  FormRuns<MakeFinder, Write>(in, make, write, out, masks).replaceAll();
}

}  // namespace tesvindo::markup
