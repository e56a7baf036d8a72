/*
 * Checks how fnRegReplace expands a replacement template. The first test keeps the subject "ab"
 * and the pattern (a)(b) fixed, so the template alone decides the result. The second changes
 * pattern and subject to cover repeated matches and groups that are empty or not there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/regexp.h"

namespace tesvindo {
namespace {

struct TemplateCase {
  std::string tmpl;
  std::string expected;
};

TEST(Template, ExpandsReferencesAndEscapes) {
  const std::vector<TemplateCase> cases = {
      {"$2$1", "ba"},
      {"${1}x", "ax"},
      {"$&", "ab"},
      {"${&}", "ab"},
      {"$0", "ab"},
      {"${0}", "ab"},
      {"$01", "a"},
      // All digits are read: group 12 does not exist.
      {"$12", ""},
      {"$3", ""},
      {"$15", ""},
      {"${15}", ""},
      {"$99999999999999999999", ""},
      {"$1$", "a$"},
      {"$x", "$x"},
      {"${1", "${1"},
      {"${}", "${}"},
      {"${x}", "${x}"},
      {"$", "$"},
      {"\\$1", "$1"},
      {"\\n", "n"},
      {"\\\\", "\\"},
      {"\\\\$1", "\\a"},
      {"a\\", "a\\"},
      {"", ""},
      {"<th>$1</th>", "<th>a</th>"},
      {"<a href=\"$1\" title=\"$2\">$2</a>", "<a href=\"a\" title=\"b\">b</a>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tmpl);
    // The match covers the whole subject, so the result is just the expanded template: "$2$1"
    // swaps the groups "a" and "b" into "ba".
    EXPECT_EQ(fnRegReplace("ab", "(a)(b)", c.tmpl, false, false), c.expected);
  }
}

TEST(Template, GroupsOfEachMatch) {
  EXPECT_EQ(fnRegReplace("a1b22", "(\\d+)", "<$1>", false, false), "a<1>b<22>");
  // A group that took no part inserts nothing.
  EXPECT_EQ(fnRegReplace("b ab", "(a)?b", "[$1]", false, false), "[] [a]");
  // The pattern has no group, so $1 becomes empty; the unmatched "a" stays.
  EXPECT_EQ(fnRegReplace("ab", "b", "$1", false, false), "a");
}

}  // namespace
}  // namespace tesvindo
