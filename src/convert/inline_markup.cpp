#include "convert/inline_markup.h"

#include <cstring>

#include "base/bytes.h"
#include "convert/inline_forms.h"
#include "convert/markup_chars.h"
#include "text/pzconv.h"

namespace tesvindo {
namespace {

using namespace markup;

// True when a half-width katakana starts a character of `line` (by the line rules, as
// fnHan2Zen reads it).
bool hasHalfWidthKana(std::string_view line) {
  for (std::size_t k = 0; k < line.size();) {
    const auto b = static_cast<unsigned char>(line[k]);
    if (b < 0x80) {
      ++k;
    } else if (fnIsHankaku(b)) {
      return true;
    } else {
      k += charLength(line, k);
    }
  }
  return false;
}

bool containsBytes(std::string_view text, std::string_view bytes) {
  return ::memmem(text.data(), text.size(), bytes.data(), bytes.size()) != nullptr;
}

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

void inlineMarkup(std::string& out, std::size_t start, InlineScratch& scratch) {
  std::string_view line = std::string_view(out).substr(start);
  const bool widen = hasHalfWidthKana(line);
  if (widen) {
    // The round trip through EUC-JP that a pattern replace makes widens and changes
    // nothing else: every byte without an EUC-JP form is carried there and back. The
    // forms are matched on the widened text, so that half-width "ﾘﾝｸ" opens a link too.
    scratch.a = fnHan2Zen(line);
    line = scratch.a;
  }
  // A pass whose opening is nowhere in the line changes nothing, and no pass makes an
  // opening that was not there before: replacements are fields of the line between
  // ASCII bytes, and no opening holds an ASCII byte.
  Pass passes[5];
  std::size_t count = 0;
  if (containsBytes(line, kRubyOpen)) passes[count++] = rubyForms;
  if (containsBytes(line, kImageOpen)) passes[count++] = imageForms;
  if (containsBytes(line, kLinkOpen)) {
    passes[count++] = linkTextForms;
    passes[count++] = linkForms;
  }
  if (containsBytes(line, kDiamond)) passes[count++] = diamonds;
  if (count == 0) {
    if (widen) out.replace(start, std::string::npos, scratch.a);
    return;
  }
  if (!widen) scratch.a.assign(line);
  out.resize(start);
  std::string* from = &scratch.a;
  std::string* to = &scratch.b;
  for (std::size_t p = 0; p + 1 < count; ++p) {
    to->clear();
    passes[p](*from, *to);
    std::swap(from, to);
  }
  passes[count - 1](*from, out);
}

}  // namespace tesvindo
