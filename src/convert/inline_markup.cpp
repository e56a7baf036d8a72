#include "convert/inline_markup.h"

#include "base/char_blocks.h"
#include "convert/inline_forms.h"
#include "convert/markup_chars.h"
#include "text/pzconv.h"

namespace tesvindo {
namespace {

using namespace markup;

// Every "◆" that starts a character and lies in no tag written before becomes "<br />"
// (the literal replace-all's rule). A tag ends in a ">" that no lead byte takes in, so
// the characters behind it are those of the text read on its own.
void diamonds(MarkupView in, MarkupOut& out, RunMasks&) {
  const std::string_view text = in.text;
  std::size_t run = 0;
  std::size_t t = 0;  // the first tag that does not end before k
  for (std::size_t k = findCharPair(text, 0, kDiamond); k != npos;
       k = findCharPair(text, k + kDiamond.size(), kDiamond)) {
    while (t < in.tags.size() && in.tags[t].end <= k) ++t;
    if (t < in.tags.size() && in.tags[t].start <= k) continue;
    out.copy(in, {run, k});
    out.markup("<br />");
    run = k + kDiamond.size();
  }
  out.copy(in, {run, text.size()});
}

// A pass and the opening it looks for. No pass makes an opening (a replacement puts
// ASCII tags between whole characters and copies fields), so once the bytes of a
// pass's opening are gone from the text, that pass has nothing left to do.
struct Step {
  void (*pass)(MarkupView, MarkupOut&, RunMasks&);
  std::string_view opening;
};

bool holds(std::string_view text, const Step& step) {
  return findBytes(text, 0, step.opening) != npos;
}

}  // namespace

void appendInline(std::string& out, std::string_view piece, const LineMarks& marks,
                  InlineScratch& scratch) {
  // Attribute values need rewriting only when the author wrote a "<", "&" or quote.
  const bool plain = findAnyByte(piece, 0, "<&\"") == npos;
  // Each step reads `from` and writes the scratch text that `from` is not in, or `out`
  // when no later step has anything to do.
  MarkupView from{piece, {}, plain};
  MarkedText* to = &scratch.b;
  MarkedText* spare = &scratch.a;
  LineMarks found = marks;
  if (marks.kana) {
    // The round trip through EUC-JP that a pattern replace makes widens and changes
    // nothing else: every byte without an EUC-JP form is carried there and back. The
    // forms are matched on the widened text, so that half-width "ﾘﾝｸ" opens a link too.
    to->clear();
    to->text = fnHan2Zen(piece);
    from = to->view(plain);
    std::swap(to, spare);
    found = marksOf(from.text);
  }
  // A pass finds its opening only where the opening starts a character.
  Step steps[5];
  std::size_t count = 0;
  if (found.ruby) steps[count++] = {rubyForms, kRubyOpen};
  if (found.image) steps[count++] = {imageForms, kImageOpen};
  if (found.link) {
    steps[count++] = {linkTextForms, kLinkOpen};
    steps[count++] = {linkForms, kLinkOpen};
  }
  if (found.diamond) steps[count++] = {diamonds, kDiamond};
  for (std::size_t p = 0; p < count; ++p) {
    if (p > 0 && !holds(from.text, steps[p])) continue;
    std::size_t next = p + 1;
    while (next < count && !holds(from.text, steps[next])) ++next;
    if (next == count) {
      MarkupOut last(out, nullptr);
      steps[p].pass(from, last, scratch.masks);
      return;
    }
    to->clear();
    MarkupOut written(to->text, &to->tags);
    steps[p].pass(from, written, scratch.masks);
    from = to->view(plain);
    std::swap(to, spare);
  }
  out.append(from.text);
}

}  // namespace tesvindo
