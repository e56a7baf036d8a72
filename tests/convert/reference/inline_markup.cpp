#include "convert/reference/inline_markup.h"

#include "base/replace.h"
#include "convert/reference/inline_forms.h"
#include "convert/reference/markup_chars.h"
#include "text/pzconv.h"

namespace tesvindo::reference {

std::string inlineMarkup(std::string_view text) {
  // The round trip through EUC-JP widens exactly as the pattern replace does, and the
  // forms are matched on the widened text, so that half-width "ﾘﾝｸ" opens a link too.
  std::string result = fnEuc2Sjis(fnSjis2Euc(text));
  result = rubyForms(result);
  result = imageForms(result);
  result = linkTextForms(result);
  result = linkForms(result);
  return replaceAll(result, markup::kDiamond, "<br />");
}

}  // namespace tesvindo::reference
