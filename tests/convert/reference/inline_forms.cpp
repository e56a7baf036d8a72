#include "convert/reference/inline_forms.h"

#include "base/replace.h"
#include "convert/reference/sjis.h"

namespace tesvindo::reference {
namespace {

// One character of Shift-JIS text: a lead byte with the trail byte behind it, a lead
// byte that no trail byte follows, or any other byte. A lead byte takes a trail byte
// whenever one follows, so a text is read as characters in one way only; a byte below
// 0x40 is never part of a pair.
const std::string kLead = "[\\x81-\\x9F\\xE0-\\xFC]";
const std::string kTrail = "[\\x40-\\x7E\\x80-\\xFC]";
const std::string kChar =
    "(?:" + kLead + kTrail + "|" + kLead + "(?!" + kTrail + ")|[^\\x81-\\x9F\\xE0-\\xFC])";

// A character that `excluded` (a pattern) does not match at its start.
std::string charBut(const std::string& excluded) { return "(?:(?!" + excluded + ")" + kChar + ")"; }

// A form of the markup's table. The search reads its pattern character by character,
// anchored where the search goes on: group 1 steps over whole characters to the form,
// whose groups follow.
InlineForm form(std::u8string_view pattern, std::u8string_view closing, std::string_view tmpl) {
  InlineForm f{sjis(pattern), sjis(closing), std::string(tmpl), {}};
  std::string p = replaceAll(f.pattern, ".", charBut(f.closing));
  p = replaceAll(p, "[^\\s>]", charBut("[\\s>]"));
  p = replaceAll(p, sjis(u8"[：:]"), sjis(u8"(?:：|:)"));
  f.search = "^(" + kChar + "*?)" + p;
  return f;
}

}  // namespace

const std::vector<InlineForm>& inlineForms() {
  static const std::vector<InlineForm> forms = {
      form(u8R"([\t ]*([^\s>]+?)\s*〔\s*(.+?)\s*〕)", u8"〕",
           R"(<ruby title="$2"><rb>$1</rb><rp>(</rp><rt>$2</rt><rp>)</rp></ruby>)"),
      form(u8R"(【画像[：:]+ *(.+?)\s*,\s*(.+?)\s*,\s*(\d+?)\s*,\s*(\d+?)\s*】)", u8"】",
           R"(<img src="$1" width="$3" height="$4" alt="$2" />)"),
      form(u8R"(【リンク[：:]+ *(.+?)\s*,\s*(.+?)\s*】)", u8"】",
           R"(<a href="$1" title="$2">$2</a>)"),
      form(u8R"(【リンク[：:]+ *(.+?)\s*】)", u8"】", R"(<a href="$1" title="$1">$1</a>)"),
  };
  return forms;
}

std::vector<RegMatch> formMatches(const InlineForm& form, std::string_view piece) {
  std::vector<RegMatch> matches;
  RegMatch m;
  for (std::size_t pos = 0; regSearch(form.search, piece.substr(pos), false, false, m);) {
    const auto at = static_cast<std::ptrdiff_t>(pos);
    RegMatch found;
    found.start[0] = at + m.end[1];
    found.end[0] = at + m.end[0];
    for (int g = 1; g + 1 < kRegGroups; ++g) {
      const bool took = m.start[g + 1] >= 0;
      found.start[g] = took ? at + m.start[g + 1] : -1;
      found.end[g] = took ? at + m.end[g + 1] : -1;
    }
    found.start[kRegGroups - 1] = found.end[kRegGroups - 1] = -1;
    matches.push_back(found);
    pos = static_cast<std::size_t>(found.end[0]);
  }
  return matches;
}

}  // namespace tesvindo::reference
