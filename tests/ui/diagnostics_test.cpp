// Diagnostics through the real program: each warning and failure names the line the
// author wrote, once, with how many places of the pages it was left in; stderr gets
// them in the "FILE:LINE: warning: TEXT" form editors read; --strict fails on them
// before anything is written.

#include <gtest/gtest.h>

#include "support/program.h"
#include "support/sjis.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

// A site with one slip of each kind the warnings know, in the definition file and an
// imported part, inside and outside a loop of three rows. Its component is never
// included (both includes are slips), so the reference in it reaches no page.
void writeSite(TempDir& dir) {
  dir.write("site.txt",
            sjLines({
                u8"{: begin-define-table(news) :}",                        // 1
                u8"id\ttitle",                                             // 2
                u8"n1\t茶",                                                // 3
                u8"n2\t菓子",                                              // 4
                u8"n3\t器",                                                // 5
                u8"{: end :}",                                             // 6
                u8"{: begin-define-component(top) :}",                     // 7
                u8"<h1>{: loop(n.title) :}</h1>",                          // 8
                u8"{: end :}",                                             // 9
                u8"{: import(parts/foot.txt) :}",                          // 10
                u8"{: begin-exec-loop(news as n) :}",                      // 11
                u8"{: begin-define-export(out/{: loop(n.id) :}.html) :}",  // 12
                u8"<p>{: loop(n.titel) :} {: loop(news.title) :}</p>",     // 13
                u8"{: include (top) :}",                                   // 14
                u8"{: end :}",                                             // 15
                u8"{: end :}",                                             // 16
                u8"{: begin-define-export(out/n1.html) :}",                // 17
                u8"again",                                                 // 18
                u8"{: end :}",                                             // 19
                u8"{: begin-define-export(out/n1.html) :}",                // 20
                u8"last",                                                  // 21
                u8"{: end :}",                                             // 22
            }));
  dir.write("parts/foot.txt", sjLines({u8"{: begin-define-export(out/foot.html) :}",
                                       u8"{: inculde(top) :}", u8"{: end :}"}));
}

TEST(Diagnostics, PointAtTheWrittenLineOncePerPlaceWithTheirCount) {
  TempDir dir;
  writeSite(dir);
  const ProgramRun run = runProgram({"site.txt"}, dir.path());
  EXPECT_EQ(run.status, 0);
  const std::string n1 = dir.path() + "out/n1.html";
  const std::string lines[] = {
      u8s(u8"parts/foot.txt:2: warning: {: inculde(top) :}（inculde ⇒ include）（1か所）"),
      u8s(u8"site.txt:13: warning: {: loop(n.titel) :}（titel ⇒ title）（3か所）"),
      u8s(u8"site.txt:13: warning: {: loop(news.title) :}（news ⇒ n）（3か所）"),
      u8s(u8"site.txt:14: warning: {: include (top) :}（include ( ⇒ include(）（3か所）"),
      u8s(u8"site.txt:17: warning: 同じファイル ") + n1 +
          u8s(u8" に3回書き出します（最後のものが残ります）"),
      u8s(u8"site.txt:20: warning: 同じファイル ") + n1 +
          u8s(u8" に3回書き出します（最後のものが残ります）"),
  };
  std::string err;
  for (const auto& line : lines) err += line + "\n";
  EXPECT_EQ(run.err, err);
  // The memo shows each once too, at the same place.
  EXPECT_NE(run.out.find(
                u8s(u8"警告 site.txtの13行目 > {: loop(n.titel) :}（titel ⇒ title）（3か所）\n")),
            std::string::npos)
      << run.out;
  EXPECT_EQ(dir.read("out/n1.html"), "last\r\n");  // the last export still wins
}

TEST(Diagnostics, StrictFailsOnThemAndWritesNothing) {
  TempDir dir;
  writeSite(dir);
  dir.write("out/n2.html", "old\r\n");
  const ProgramRun run = runProgram({"--strict", "site.txt"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(dir.read("out/n2.html"), "old\r\n");
  EXPECT_FALSE(dir.exists("out/n1.html"));
  EXPECT_FALSE(dir.exists("out/foot.html"));
  EXPECT_NE(run.err.find(u8s(u8"site.txt:14: error: {: include (top) :}")), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(u8s(u8"site.txt:20: error: 同じファイル ")), std::string::npos) << run.err;

  // A site whose only slip is two exports to one file fails too.
  dir.write("twice.txt", sjLines({u8"{: begin-define-export(t.html) :}", u8"a", u8"{: end :}",
                                  u8"{: begin-define-export(t.html) :}", u8"b", u8"{: end :}"}));
  const ProgramRun twice = runProgram({"--strict", "twice.txt"}, dir.path());
  EXPECT_EQ(twice.status, 1);
  EXPECT_FALSE(dir.exists("t.html"));
}

struct FailureCase {
  const char* what;
  std::vector<std::u8string> site;
  std::u8string err;  // stderr, whole
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class Failures : public ::testing::TestWithParam<FailureCase> {};

// A failure that a directive causes names the line it was written on.
TEST_P(Failures, NameTheLineOfTheirDirective) {
  const FailureCase& c = GetParam();
  TempDir dir;
  dir.write("site.txt", sjLines(c.site));
  const ProgramRun run = runProgram({"site.txt"}, dir.path());
  EXPECT_EQ(run.status, 1);
  std::string err = u8s(c.err);
  const std::size_t dirAt = err.find("@DIR@");
  if (dirAt != std::string::npos) err.replace(dirAt, 5, dir.path());
  EXPECT_EQ(run.err, err);
}

const FailureCase kFailures[] = {
    {"missing import",
     {u8"a", u8"  {: import(gone.txt) :}"},
     u8"site.txt:2: error: 以下のインポートファイルが読み込めません。 @DIR@gone.txt\n"},
    {"missing table",
     {u8"{: begin-exec-loop(nws as n) :}", u8"x", u8"{: end :}"},
     u8"site.txt:1: error: 以下のテーブルが見つかりません。 nws\n"},
    {"missing component",
     {u8"{: begin-define-export(a.html) :}", u8"{: include(nav) :}", u8"{: end :}"},
     u8"site.txt:2: error: 以下のコンポーネントが見つかりません。 nav\n"},
    // A begin of a kind the language lacks is text to the check: the end it was meant
    // for fails, and the failure points at the misspelling too.
    {"unknown begin kind",
     {u8"{: begin-define-table(t) :}", u8"a", u8"{: end :}", u8"{: begin-exec-lop(t) :}", u8"x",
      u8"{: end :}"},
     u8"site.txt:6: error: 以下のendに対応するbeginがありません。 {: end :}\n"
     u8"site.txt:4: warning: {: begin-exec-lop(t) :}（begin-exec-lop ⇒ begin-exec-loop）\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Failures, ::testing::ValuesIn(kFailures));

}  // namespace
}  // namespace tesvindo::test
