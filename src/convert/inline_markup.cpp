#include "convert/inline_markup.h"

#include "base/bytes.h"
#include "convert/inline_forms.h"
#include "convert/markup_chars.h"
#include "text/pzconv.h"

namespace tesvindo {
namespace {

using namespace markup;

// Every "◆" that starts a character becomes "<br />" (the literal replace-all's rule).
void diamonds(std::string_view text, std::string& out) {
  std::size_t run = 0;
  for (std::size_t k = 0; k < text.size(); k += charLength(text, k)) {
    if (text[k] != kDiamond[0] || text.substr(k, kDiamond.size()) != kDiamond) continue;
    out.append(text.substr(run, k - run));
    out.append("<br />");
    run = k + kDiamond.size();
  }
  out.append(text.substr(run));
}

using Pass = void (*)(std::string_view, std::string&);

}  // namespace

void appendInline(std::string& out, std::string_view line, const LineMarks& marks,
                  InlineScratch& scratch) {
  // Each step reads `from` and writes the scratch text that `from` is not in.
  std::string_view from = line;
  std::string* to = &scratch.b;
  std::string* spare = &scratch.a;
  LineMarks found = marks;
  if (marks.kana) {
    // The round trip through EUC-JP that a pattern replace makes widens and changes
    // nothing else: every byte without an EUC-JP form is carried there and back. The
    // forms are matched on the widened text, so that half-width "ﾘﾝｸ" opens a link too.
    *to = fnHan2Zen(from);
    from = *to;
    std::swap(to, spare);
    found = marksOf(from);
  }
  // A pass finds its opening only where the opening starts a character, and no pass
  // makes one: a replacement puts ASCII tags between whole characters of the line, and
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
    out.append(from);
    return;
  }
  for (std::size_t p = 0; p + 1 < count; ++p) {
    to->clear();
    passes[p](from, *to);
    from = *to;
    std::swap(to, spare);
  }
  passes[count - 1](from, out);
}

}  // namespace tesvindo
