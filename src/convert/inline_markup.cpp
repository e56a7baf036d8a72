#include "convert/inline_markup.h"

#include "base/bytes.h"
#include "convert/inline_forms.h"
#include "convert/markup_chars.h"
#include "text/pzconv.h"

namespace tesvindo {
namespace {

using namespace markup;

// Every "◆" that starts a character of `text` becomes "<br />" (the literal
// replace-all's rule).
void diamondsIn(std::string_view text, MarkupOut& out) {
  std::size_t run = 0;
  for (std::size_t k = 0; k < text.size(); k += charLength(text, k)) {
    if (text[k] != kDiamond[0] || text.substr(k, kDiamond.size()) != kDiamond) continue;
    out.append(text.substr(run, k - run));
    out.tag("<br />", TagKind::Empty);
    run = k + kDiamond.size();
  }
  out.append(text.substr(run));
}

// The "◆" between the tags written before; none inside one. A text begins behind each
// tag, which ends in a ">" that no lead byte takes in.
void diamonds(MarkupView in, MarkupOut& out, RunMasks&) {
  std::size_t from = 0;
  for (std::size_t k = 0; k < in.tags.size(); ++k) {
    diamondsIn(in.text.substr(from, in.tags[k].start - from), out);
    out.copyTag(in, k);
    from = in.tags[k].end;
  }
  diamondsIn(in.text.substr(from), out);
}

using Pass = void (*)(MarkupView, MarkupOut&, RunMasks&);

}  // namespace

void appendInline(std::string& out, std::string_view piece, const LineMarks& marks,
                  InlineScratch& scratch) {
  // Each step reads `from` and writes the scratch text that `from` is not in.
  MarkupView from{piece, {}};
  MarkedText* to = &scratch.b;
  MarkedText* spare = &scratch.a;
  LineMarks found = marks;
  if (marks.kana) {
    // The round trip through EUC-JP that a pattern replace makes widens and changes
    // nothing else: every byte without an EUC-JP form is carried there and back. The
    // forms are matched on the widened text, so that half-width "ﾘﾝｸ" opens a link too.
    to->clear();
    to->text = fnHan2Zen(piece);
    from = to->view();
    std::swap(to, spare);
    found = marksOf(from.text);
  }
  // A pass finds its opening only where the opening starts a character, and no pass
  // makes one: a replacement puts ASCII tags between whole characters of the piece, and
  // every opening is a run of double-byte characters.
  Pass passes[5];
  std::size_t count = 0;
  if (found.ruby) passes[count++] = rubyForms;
  if (found.image) passes[count++] = imageForms;
  if (found.link) {
    passes[count++] = linkTextForms;
    passes[count++] = linkForms;
  }
  if (found.diamond) passes[count++] = diamonds;
  if (count == 0) {
    out.append(from.text);
    return;
  }
  for (std::size_t p = 0; p + 1 < count; ++p) {
    to->clear();
    MarkupOut written(to->text, &to->tags);
    passes[p](from, written, scratch.masks);
    from = to->view();
    std::swap(to, spare);
  }
  MarkupOut last(out, nullptr);
  passes[count - 1](from, last, scratch.masks);
}

}  // namespace tesvindo
