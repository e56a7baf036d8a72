#include "text/replace_sjis.h"

#include "text/pzconv.h"
#include "text/regexp.h"

namespace tesvindo {

std::string fnReplaceSJis(std::string_view text, std::string_view pattern, std::string_view tmpl) {
  // In EUC-JP every byte of a Japanese character lies in 0xA1-0xFE, so none of them
  // can be taken for pattern syntax, a template escape or an ASCII byte of the text.
  const std::string eucTemplate = fnSjis2Euc(tmpl);
  const std::string eucPattern = fnSjis2Euc(pattern);
  const std::string eucText = fnSjis2Euc(text);
  return fnEuc2Sjis(fnRegReplace(eucText, eucPattern, eucTemplate, false, false));
}

}  // namespace tesvindo
