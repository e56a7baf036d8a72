// Directives left in an exported file, and the hints at what was meant.

#include "pipeline/leftovers.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::sj;
using test::sjLines;

// The names the cases are matched against. The header of news is split by a tab into title and
// date, while the one of spaced holds only a space and so stays a single column, "title date". The
// last loop has no alias, so its references go by the table's own name. Adding a name close to a
// misspelling in kCases can change the hint expected there.
SiteNames site() {
  return collectSiteNames(sjLines({
      u8"{: begin-define-table(news) :}",
      u8"title\tdate",
      u8"x\ty",
      u8"{: end :}",
      u8"{: begin-define-table(spaced) :}",
      u8"title date",
      u8"{: end :}",
      u8"{: begin-exec-loop(news as n) :}",
      u8"{: end :}",
      u8"{: begin-exec-loop(spaced as s) :}",
      u8"{: end :}",
      u8"{: begin-exec-loop(news) :}",
      u8"{: end :}",
      u8"{: begin-define-component(top) :}",
      u8"{: end :}",
  }));
}

struct Case {
  const char* what;
  std::u8string line;
  std::u8string directive;  // empty: nothing is reported
  // Empty with a directive given: it is reported, but without a suggestion.
  std::u8string hint;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Leftovers : public ::testing::TestWithParam<Case> {};

TEST_P(Leftovers, ReportsTheDirectiveAndItsHint) {
  const Case& c = GetParam();
  const auto found = findLeftovers(sj(c.line), site());
  if (c.directive.empty()) {
    EXPECT_TRUE(found.empty());
    return;
  }
  // Stops the test here on a wrong count, since the checks below index the first element.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 1u);
  EXPECT_EQ(found[0].directive, sj(c.directive));
  EXPECT_EQ(found[0].hint, sj(c.hint));
}

// A hint quotes just the wrong part, then the name it is nearest to. For "m.title" the aliases n
// and s are both one edit away, and n is expected. In the last case ボ is 0x83 0x7B, so its second
// byte followed by ":" looks like an opening to a plain byte search.
const Case kCases[] = {
    {"misspelled directive", u8"<p>{: inculde(top) :}</p>", u8"{: inculde(top) :}",
     u8"inculde ⇒ include"},
    {"misspelled column", u8"{: loop(n.titel) :}", u8"{: loop(n.titel) :}", u8"titel ⇒ title"},
    {"wrong alias", u8"{: loop(m.title) :}", u8"{: loop(m.title) :}", u8"m ⇒ n"},
    {"alias of a loop without as", u8"{: loop(newz.date) :}", u8"{: loop(newz.date) :}",
     u8"newz ⇒ news"},
    {"header written with spaces", u8"{: loop(s.date) :}", u8"{: loop(s.date) :}",
     u8"date ⇒ title date"},
    {"unknown component", u8"{: include(tpo) :}", u8"{: include(tpo) :}", u8"tpo ⇒ top"},
    {"nothing near", u8"{: include(footer) :}", u8"{: include(footer) :}", u8""},
    {"loop reference outside its loop", u8"{: loop(n.title) :}", u8"{: loop(n.title) :}", u8""},
    {"begin line inside a line", u8"x {: begin-exec-loop(news) :}", u8"{: begin-exec-loop(news) :}",
     u8""},
    {"no spaces inside the braces", u8"{:loop(n.title):}", u8"{:loop(n.title):}", u8""},
    {"blank before the parenthesis", u8"x {: include (top) :}", u8"{: include (top) :}",
     u8"include ( ⇒ include("},
    {"blank inside the keyword", u8"{: inc lude(top) :}", u8"{: inc lude(top) :}",
     u8"inc lude( ⇒ include("},
    {"a directive in another's argument", u8"{: x({: loop(n.titel) :}) :}", u8"{: loop(n.titel) :}",
     u8"titel ⇒ title"},
    {"not shaped like a directive", u8"{: hello :} {: a b(c) :}", u8"", u8""},
    {"a trail byte { starts none", u8"ボ: loop(n.title) :}", u8"", u8""},
};

INSTANTIATE_TEST_SUITE_P(Cases, Leftovers, ::testing::ValuesIn(kCases));

TEST(Leftovers, CountLinesByTheLineRulesAndKeepTheirOrder) {
  const auto found = findLeftovers(sj(u8"a\r\n{: x(1) :}{: y(2) :}\rb\n{: z(3) :}"), site());
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].line, 2u);
  EXPECT_EQ(found[1].line, 2u);
  EXPECT_EQ(found[1].directive, "{: y(2) :}");
  EXPECT_EQ(found[2].line, 4u);
}

TEST(EditDistance, CountsCharactersAndSwaps) {
  // Swapping the neighbours l and u costs one edit; as two substitutions it would cost 2.
  EXPECT_EQ(editDistance("include", "inculde"), 1u);
  EXPECT_EQ(editDistance("", "abc"), 3u);
  EXPECT_EQ(editDistance(sj(u8"表示"), sj(u8"表")), 1u);  // one character, two bytes
  // The nearer name wins although it is listed second: titel is one swap away from title.
  EXPECT_EQ(nearestName("titel", {"date", "title"}), "title");
  EXPECT_EQ(nearestName("ab", {"xy"}), "");    // two edits in two characters: too far
  EXPECT_EQ(nearestName("top", {"top"}), "");  // an exact name is no slip
}

}  // namespace
}  // namespace tesvindo
