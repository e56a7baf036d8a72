// The hand-written inline forms against the patterns they stand for, run through the
// pattern engine (fnReplaceSJis) on many small random texts. Fields in the patterns are
// alternations of whole characters of a small alphabet; no two characters of it spell a
// character of the alphabet with the EUC-JP bytes at their border, so the byte-wise
// engine sees the same characters as the forms do.

#include "convert/inline_forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/sjis.h"
#include "text/replace_sjis.h"

namespace tesvindo {
namespace {

using test::sj;

const std::vector<std::u8string> kChars = {
    u8"：", u8":",  u8",",  u8" ",  u8"\t", u8"\f", u8"1",  u8"2",  u8"a",  u8">",  u8"漢",
    u8"〔", u8"〕", u8"【", u8"】", u8"画", u8"像", u8"リ", u8"ン", u8"ク", u8"\r", u8"\n"};

// One character of the alphabet other than those listed, as a pattern.
std::string anyBut(const std::vector<std::u8string>& excluded) {
  std::string alternatives;
  for (const auto& c : kChars) {
    if (std::find(excluded.begin(), excluded.end(), c) != excluded.end()) continue;
    if (!alternatives.empty()) alternatives += "|";
    alternatives += sj(c);
  }
  return "(?:" + alternatives + ")";
}

// A form's pass over a text without tags, as a function that returns its result.
std::function<std::string(std::string_view)> returning(void (*pass)(MarkupView, MarkupOut&,
                                                                    RunMasks&)) {
  return [pass](std::string_view text) {
    std::string out;
    MarkupOut written(out, nullptr);
    RunMasks masks;
    pass({text, {}}, written, masks);
    return out;
  };
}

struct Form {
  const char* name;
  std::function<std::string(std::string_view)> run;
  std::string pattern, tmpl;
};

std::vector<Form> forms() {
  const std::string ws = "[ \t\f]*";
  const std::string base = anyBut({u8" ", u8"\t", u8"\f", u8"\r", u8"\n", u8">"});
  const std::string reading = anyBut({u8"\r", u8"\n", u8"〕"});
  const std::string field = "(" + anyBut({u8"\r", u8"\n", u8"】"}) + "+?)";
  const std::string sep = sj(u8"(?:：|:)+ *");
  const std::string comma = ws + "," + ws;
  return {
      {"ruby", returning(rubyForms),
       "[\\t ]*(" + base + "+?)" + ws + sj(u8"〔") + ws + "(" + reading + "+?)" + ws + sj(u8"〕"),
       "<ruby title=\"$2\"><rb>$1</rb><rp>(</rp><rt>$2</rt><rp>)</rp></ruby>"},
      {"image", returning(imageForms),
       sj(u8"【画像") + sep + field + comma + field + comma + "(\\d+?)" + comma + "(\\d+?)" + ws +
           sj(u8"】"),
       "<img src=\"$1\" width=\"$3\" height=\"$4\" alt=\"$2\" />"},
      {"link with text", returning(linkTextForms),
       sj(u8"【リンク") + sep + field + comma + field + ws + sj(u8"】"),
       "<a href=\"$1\" title=\"$2\">$2</a>"},
      {"link", returning(linkForms), sj(u8"【リンク") + sep + field + ws + sj(u8"】"),
       "<a href=\"$1\" title=\"$1\">$1</a>"},
  };
}

// Random texts made of loose characters and of near-forms: openings, separators, fields,
// commas and numbers with blanks around them, each part sometimes missing or doubled.
class TextMaker {
 public:
  explicit TextMaker(unsigned seed) : rng_(seed) {}

  std::string text() {
    std::u8string t;
    for (int parts = pick(4); parts >= 0; --parts) {
      switch (pick(4)) {
        case 0:
          t += loose(4);
          break;
        case 1:
          t += loose(3) + u8"〔" + loose(3) + u8"〕";
          break;
        case 2:
          t += bracket(u8"【画像", 4);
          break;
        default:
          t += bracket(u8"【リンク", 1 + pick(2));
          break;
      }
    }
    return sj(t);
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::u8string loose(int most) {
    std::u8string s;
    for (int k = pick(most + 1); k > 0; --k) s += kChars[pick(static_cast<int>(kChars.size()))];
    return s;
  }

  std::u8string blanks() { return pick(2) ? u8"" : loose(1) == u8"\t" ? u8"\t" : u8" "; }

  std::u8string bracket(const std::u8string& opening, int fields) {
    std::u8string s = opening;
    for (int k = pick(3); k > 0; --k) s += pick(2) ? u8"：" : u8":";
    if (pick(2)) s += u8" ";
    for (int f = 0; f < fields; ++f) {
      if (f > 0) s += blanks() + (pick(6) ? u8"," : u8"") + blanks();
      const bool number = fields == 4 && f >= 2 && pick(4);
      s += number ? (pick(2) ? u8"1" : u8"12") : loose(3);
    }
    return s + blanks() + (pick(5) ? u8"】" : u8"");
  }

  std::mt19937 rng_;
};

TEST(InlineForms, MatchThePatternsTheyStandFor) {
  TextMaker maker(20240611);
  const std::vector<Form> all = forms();
  std::vector<int> changed(all.size(), 0);
  for (int round = 0; round < 4000; ++round) {
    const std::string text = maker.text();
    for (std::size_t f = 0; f < all.size(); ++f) {
      const std::string expected = fnReplaceSJis(text, all[f].pattern, all[f].tmpl);
      const std::string actual = all[f].run(text);
      ASSERT_EQ(test::utf8(actual), test::utf8(expected))
          << all[f].name << " on " << test::hex(text) << " (" << test::utf8(text) << ")";
      changed[f] += expected != text;
    }
  }
  // The texts must give every form matches to compare, not only misses.
  for (std::size_t f = 0; f < all.size(); ++f) EXPECT_GT(changed[f], 100) << all[f].name;
}

}  // namespace
}  // namespace tesvindo
