#pragma once
// Pattern replacement that is safe for double-byte text.

#include <string>
#include <string_view>

namespace tesvindo {

// fnRegReplace run on EUC-JP copies of text, pattern and template (case-sensitive,
// multi-line off), converted back to Shift-JIS. Half-width katakana come back widened.
// Throws ERegExpr as fnRegReplace does.
std::string fnReplaceSJis(std::string_view text, std::string_view pattern, std::string_view tmpl);

}  // namespace tesvindo
