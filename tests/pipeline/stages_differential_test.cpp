// The program's stages against their straightforward form (pipeline/reference/): on
// the golden sites, on generated sites of every benchmark kind and on random
// definition files, every stage must leave the same working text and fail with the
// same message. A divergence prints the input, shrunk line by line.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "pipeline/import_trail.h"
#include "pipeline/reference/stages.h"
#include "pipeline/stages.h"
#include "support/golden.h"
#include "support/sjis.h"
#include "support/stage_run.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

// One stage in both forms. Each form changes the text in place and returns a message when it
// fails. The fast form also takes the run, which carries state such as the import trail between
// stages; the reference form gets just the definition path and a progress sink.
struct Stage {
  const char* name;
  std::function<StageResult(std::string&, Run&)> fast;
  std::function<StageResult(std::string&, std::string_view, Progress&)> reference;
};

// The order of the entries matters, because divergence feeds each stage the text the one before it
// left. Loops look up their tables in that text, so "tables" must come after "loop", and
// "components" after "include" for the same reason.
const std::vector<Stage>& stages() {
  static const std::vector<Stage> all = {
      // Imports run as the program runs them: traced for the structure check.
      {"import",
       [](std::string& t, Run& run) {
         // Tracing is set up while the text still stands as it was before any import is replaced.
         run.traceImports(t, kMaxTextBytes);
         return expandImports(t, run);
       },
       [](std::string& t, std::string_view p, Progress&) {
         return reference::expandImports(t, p);
       }},
      {"check",
       // Without the trail, as the reference has none.
       [](std::string& t, Run& run) {
         run.dropTrail();
         return checkStructure(t, run);
       },
       // One check for both: the stages before it are what is compared.
       [](std::string& t, std::string_view p, Progress&) {
         // Builds a fresh StageRun from the reference's own text, so nothing the fast stages
         // stored in their run can reach this side and hide a difference.
         return checkStructure(t, StageRun(std::string(p), t));
       }},
      {"loop", [](std::string& t, Run& run) { return expandLoops(t, run); },
       [](std::string& t, std::string_view, Progress&) { return reference::expandLoops(t); }},
      {"tables", [](std::string& t, Run& run) { return removeTables(t, run); },
       [](std::string& t, std::string_view, Progress&) { return reference::removeTables(t); }},
      {"include", [](std::string& t, Run& run) { return expandIncludes(t, run); },
       [](std::string& t, std::string_view, Progress&) { return reference::expandIncludes(t); }},
      {"components", [](std::string& t, Run& run) { return removeComponents(t, run); },
       [](std::string& t, std::string_view, Progress&) { return reference::removeComponents(t); }},
      {"convert", [](std::string& t, Run& run) { return convertBlocks(t, run); },
       [](std::string& t, std::string_view, Progress&) { return reference::convertBlocks(t); }},
      {"export", [](std::string& t, Run& run) { return exportBlocks(t, run); },
       [](std::string& t, std::string_view p, Progress& g) {
         // What gets compared for this stage is the working text and the failure message; the
         // exported files are not read back here.
         return reference::exportBlocks(t, p, g);
       }},
  };
  return all;
}

// Runs every stage both ways from `text`; empty when they agree throughout, else
// what differs first.
std::string divergence(const std::string& text, const std::string& definitionPath) {
  // Each side changes its own copy of the text. The single StageRun below serves all fast stages
  // in turn, since one stage may leave state in it that a later one uses; a new run for each stage
  // would lose that state.
  std::string fast = text, slow = text;
  SilentProgress progress;
  StageRun run(definitionPath, text);
  for (const auto& stage : stages()) {
    StageResult a, b;
    std::string errA, errB;
    // An exception counts as an outcome of the stage. Both sides are caught separately and their
    // messages kept, so a throw on one side alone shows up as a divergence instead of ending the
    // test.
    try {
      a = stage.fast(fast, run);
    } catch (const std::exception& e) {
      errA = e.what();
    }
    try {
      b = stage.reference(slow, definitionPath, progress);
    } catch (const std::exception& e) {
      errB = e.what();
    }
    // Failures are compared before texts, because two stages that fail alike need not leave the
    // same text. After a throw the result is still empty, so value_or prints the exception's
    // message in its place.
    if (a != b || errA != errB) {
      return std::string(stage.name) + ": failure \"" + utf8(a.value_or(errA)) + "\" vs \"" +
             utf8(b.value_or(errB)) + "\"";
    }
    // Any difference in failure has returned above, so at this point both sides failed in the same
    // way. That counts as agreement: the texts are not compared and the later stages do not run.
    if (a || !errA.empty()) return {};
    if (fast != slow) {
      return std::string(stage.name) + ": text\n" + utf8(fast) + "\nvs reference\n" + utf8(slow);
    }
  }
  return {};
}

// Drops lines while the divergence stays, so a failure shows a small input.
std::string shrunk(std::string text, const std::string& path) {
  // Passes are repeated until a whole pass drops nothing, since losing a later line can make an
  // earlier one removable. It ends because each accepted candidate is shorter than the text before
  // it. Given a text that diverges, the result diverges too, as no other candidate is accepted.
  for (bool smaller = true; smaller;) {
    smaller = false;
    // The loop has no step of its own. When a line is dropped, the next one moves up to start and
    // is tried there; start moves on just when a line is kept. With lines a, b and c, dropping a
    // leaves start at 0, where b now begins.
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      // The line's own break goes with it. A last line without a break runs to the end of the
      // text, so end is always past start and the loop advances.
      end = end == std::string::npos ? text.size() : end + 1;
      std::string candidate = text.substr(0, start) + text.substr(end);
      // Any divergence is enough to accept the candidate, even one other than the first found, so
      // the small input may fail in another stage or with another message than the original did.
      if (!divergence(candidate, path).empty()) {
        text = std::move(candidate);
        smaller = true;
      } else {
        start = end;
      }
    }
  }
  return text;
}

// Records a non-fatal failure, so the calling test goes on to its next input. Shrinking runs the
// stages again for each candidate line and is therefore left until a divergence is known. The
// message ends with the divergence of the shrunk input, which may differ from the first one.
void expectSame(const std::string& text, const std::string& path, const std::string& what) {
  const std::string first = divergence(text, path);
  if (first.empty()) return;
  const std::string small = shrunk(text, path);
  ADD_FAILURE() << what << ": " << first << "\nshrunk input:\n"
                << utf8(small) << "\nbytes: " << hex(small) << "\n"
                << divergence(small, path);
}

TEST(StagesDifferential, GoldenSites) {
  const auto cases = readGoldenCases(TESVINDO_SOURCE_DIR "/tests/pipeline/cases",
                                     [](std::string_view l) { return l.rfind("--- ", 0) == 0; });
  // With no cases read, the loop below would compare nothing and the test would still pass.
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    TempDir dir;
    std::string definition;
    for (const auto& s : c.sections) {
      if (s.header.rfind("--- file ", 0) != 0) continue;
      std::vector<std::string> lines = s.lines;
      for (auto& line : lines) {
        // Puts the temporary directory's path in place of each marker, which is five characters
        // long. The search starts again from the front of the line after each replacement, so it
        // ends only if the path does not contain the marker itself.
        for (std::size_t k; (k = line.find("@DIR@")) != std::string::npos;) {
          line.replace(k, 5, dir.path());
        }
      }
      // The prefix "--- file " is nine characters long, so the header "--- file def.txt" yields
      // the name def.txt.
      const std::string path = dir.write(s.header.substr(9), goldenText(lines));
      // The first file section of a case is its definition file; the others are just written
      // beside it.
      if (definition.empty()) definition = path;
    }
    if (definition.empty()) continue;
    // The path returned by write starts with the directory, while read takes a name inside it, so
    // that prefix is cut off.
    std::string text = dir.read(definition.substr(dir.path().size()));
    expectSame(text, definition, c.where);
  }
}

// The benchmark's corpora at small sizes (bench/corpus.py), CR LF Shift-JIS.
std::string corpus(char kind, int n, const TempDir& dir) {
  // The text is put together in UTF-8 and converted to Shift-JIS once, on return. Kind a also
  // writes its part files into the directory, so the caller must place the definition file in that
  // same directory for the relative import paths to resolve.
  std::u8string out;
  auto line = [&out](const std::u8string& l) { out += l + u8"\r\n"; };
  auto num = [](int k) {
    const std::string s = std::to_string(k);
    return std::u8string(s.begin(), s.end());
  };
  auto exportOpen = [&](const std::u8string& path) {
    line(u8"{: begin-define-export(" + path + u8") :}");
  };
  switch (kind) {
    case 'a':
      exportOpen(u8"out/a.html");
      for (int k = 0; k < n; ++k) {
        dir.write("parts/p" + std::to_string(k) + ".txt",
                  sj(u8"<p>部品" + num(k) + u8"：ようこそ</p>\r\n"));
        line(u8"{: import(parts/p" + num(k) + u8".txt) :}");
      }
      line(u8"{: end-define-export :}");
      break;
    case 'b':
    case 'c':
      // Kind b defines n components and includes each once; kind c defines one and includes it n
      // times, so that the same directive text occurs again and again.
      for (int k = 0; k < (kind == 'b' ? n : 1); ++k) {
        line(u8"{: begin-define-component(c" + num(k) + u8") :}");
        line(u8"<p>部品" + num(k) + u8"：ｶﾅ</p>");
        line(u8"{: end-define-component :}");
      }
      exportOpen(u8"out/b.html");
      for (int k = 0; k < n; ++k) {
        line(u8"<h2>" + num(k) + u8"</h2>");
        line(u8"{: include(c" + num(kind == 'b' ? k : 0) + u8") :}");
      }
      line(u8"{: end-define-export :}");
      break;
    case 'd':
      for (int k = 0; k < n; ++k) {
        line(u8"{: begin-define-table(t" + num(k) + u8") :}");
        line(u8"col\tval");
        // Each table gets three rows that differ from table to table: for k = 2 the names end in
        // 2, 3 and 4 and the values are 6, 7 and 8.
        for (int j = 0; j < 3; ++j) line(u8"茶" + num(k + j) + u8"\t" + num(k * 3 + j));
        line(u8"{: end-define-table :}");
      }
      exportOpen(u8"out/d.html");
      for (int k = 0; k < n; ++k) {
        line(u8"{: begin-exec-loop(t" + num(k) + u8" as r) :}");
        line(u8"<li>{: loop(r.col) :}：{: loop(r.val) :}</li>");
        line(u8"{: end-exec-loop :}");
      }
      line(u8"{: end-define-export :}");
      break;
    case 'e':
    case 'h':
      line(u8"{: begin-define-table(items) :}");
      line(u8"id\tname");
      for (int k = 0; k < n; ++k) line(u8"r" + num(k) + u8"\t品" + num(k));
      line(u8"{: end-define-table :}");
      line(u8"{: begin-exec-loop(items as r) :}");
      // The export path itself holds a loop reference, so the loop must be expanded before the
      // export stage: n rows give n export blocks, out/r0.html, out/r1.html and so on.
      exportOpen(u8"out/{: loop(r.id) :}.html");
      line(u8"<h1>{: loop(r.name) :}</h1>");
      line(u8"{: end-define-export :}");
      line(u8"{: end-exec-loop :}");
      exportOpen(u8"out/index.html");
      line(u8"{: begin-exec-loop(items as r) :}");
      line(u8"<li>{: loop(r.name) :}</li>");
      line(u8"{: end-exec-loop :}");
      line(u8"{: end-define-export :}");
      break;
    default:  // f and g: conversion blocks
      exportOpen(u8"out/f.html");
      for (int k = 0; k < n; ++k) {
        line(u8"{: begin-exec-convert(ja2xhtml) :}");
        line(u8"★見出し" + num(k));
        line(u8"｜茶房〔さぼう〕と【リンク：a.html, A】◆");
        line(u8"{: end-exec-convert :}");
      }
      line(u8"{: end-define-export :}");
  }
  return sj(out);
}

TEST(StagesDifferential, BenchmarkCorpora) {
  for (const char kind : std::string("abcdefgh")) {
    // Eight kinds at four sizes make 32 inputs, each in a directory of its own so that no part
    // files are left over from another size.
    for (const int n : {1, 2, 7, 40}) {
      TempDir dir;
      const std::string text = corpus(kind, n, dir);
      const std::string path = dir.write("site.txt", text);
      expectSame(text, path, std::string("corpus ") + kind + " N=" + std::to_string(n));
    }
  }
}

// Directives that the text inserted by another one completes or splits: the search
// must resume early enough to find them, in line and inline form.
TEST(StagesDifferential, DirectivesCompletedByAnExpansion) {
  struct Case {
    std::u8string definition, tail, lead;
  };
  // In the third case the empty lead.txt turns "{{: import(lead.txt) :}: import(tail.txt) :}" into
  // "{: import(tail.txt) :}". The new directive's brace stands before the place of the
  // replacement, so a search that resumed right at that place would miss it.
  const std::vector<Case> cases = {
      {u8"x{: import(tail{: import(tail.txt) :}\r\n", u8"ail.txt) :}", u8"{: import(lead.txt) :}"},
      {u8"x{: import(tail.txt) :}{: import(tail.txt) :}\r\n", u8"ail.txt) :}", u8""},
      {u8"a\r\n  {{: import(lead.txt) :}: import(tail.txt) :}\r\n", u8"end", u8""},
      {u8"a\r\n  {: import(lead.txt) :} import(tail.txt) :}\r\nb\r\n", u8"end", u8"{:"},
      {u8"a\r\n{: import(lead.txt) :}\r\n", u8"end", u8"  {: import(tail.txt) :}\r\n\r\n"},
      {u8"a{: import(lead.txt) :}tail.txt) :}\r\n", u8"t", u8"\r\n{: im"},
      // The line-form directive's text also occurs, passed over, in an inline one.
      {u8"a\r\n  {: import(tail.txt) :}tail\r\n  {: import(tail.txt) :}\r\n", u8"x1\r\nx2", u8""},
      {u8"a\r\n  {: import(tail.txt) :}t\r\nb\r\nc\r\n  {: import(tail.txt) :}\r\n", u8"x1\r\nx2",
       u8""},
      {u8"a{: include(c{: include(d) :}\r\n{: begin-define-component(d) :}\r\n) :}\r\n"
       u8"{: end :}\r\n{: begin-define-component(c) :}\r\nC\r\n{: end :}\r\n",
       u8"", u8""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // Both files are written even when their text is empty, so importing one inserts nothing
    // instead of failing as a missing file.
    dir.write("tail.txt", sj(c.tail));
    dir.write("lead.txt", sj(c.lead));
    const std::string text = sj(c.definition);
    const std::string path = dir.write("def.txt", text);
    expectSame(text, path, utf8(text));
  }
}

// Definitions looked up by name while the stage changes the text around them:
// defined after their use, defined twice, begun, completed or split by an expansion,
// in another case, with a name reaching over lines, holding other blocks.
TEST(StagesDifferential, DefinitionsFoundByName) {
  // In the fourth case component n has the body "c) :}", so including n completes the line "{:
  // begin-define-component({: include(n) :}" into the begin line of c. A definition that did not
  // exist when the stage began must then be found by include(c).
  const std::vector<std::u8string> cases = {
      u8"{: include(c) :}\r\n{: include(d) :}\r\n{: begin-define-component(c) :}\r\nC\r\n"
      u8"{: end :}\r\n{: begin-define-component(d) :}\r\nD{: include(c) :}\r\n{: end :}\r\n",
      u8"{: begin-define-component(a) :}\r\nA{: include(b) :}\r\n{: end :}\r\n"
      u8"{: begin-define-component(b) :}\r\nB\r\n{: end :}\r\n{: include(a) :}{: include(b) :}\r\n",
      u8"{: begin-define-component(n) :}\r\n{: begin-define-component(c) :}\r\nnew\r\n{: end :}\r\n"
      u8"{: end :}\r\n{: include(c) :}\r\n{: include(n) :}\r\n{: include(c) :}\r\n"
      u8"{: begin-define-component(c) :}\r\nold\r\n{: end :}\r\n",
      u8"{: begin-define-component(n) :}\r\nc) :}\r\n{: end :}\r\n"
      u8"{: begin-define-component({: include(n) :}\r\nX\r\n{: end :}\r\n-{: include(c) :}\r\n",
      u8"{: begin-define-component(n) :}\r\nbegin-define-\r\n{: end :}\r\n"
      u8"{:\r\n{: include(n) :}component(c) :}\r\nX\r\n{: end :}\r\n-{: include(c) :}\r\n",
      u8"{: begin-define-component(n) :}\r\nN\r\n{: end :}\r\n{: begin-define-component(c) :}\r\n"
      u8"C\r\n{: end :}\r\n-{: include(n) :}\r\n{: include(c) :}\r\n",
      u8"x{: include(c) :}{: include(d) :}\r\n{: begin-define-component(c) :}\r\nC\r\n{: end :}\r\n"
      u8"{: begin-define-component(d) :}\r\nD\r\n{: end :}\r\n{: include(c) :}\r\n",
      u8"{: begin-define-component(c) :}\r\nC\r\n{: begin-define-table(q\r\n{: end :}\r\nW\r\n"
      u8"{: include(d) :}{: include(c) :}) :}\r\nT\r\n{: end :}\r\n{: end :}\r\n"
      u8"{: begin-define-component(d) :}\r\nD\r\n{: end :}\r\n",
      u8"{: BEGIN-Define-Component(Cx) :}\r\nC\r\n{: END :}\r\n{: include(cX) :}{: include(CX) "
      u8":}\r\n",
      u8"{: begin-define-component(x\r\n{: end :}\r\n) :}\r\nX\r\n{: end :}\r\n{: include(x) "
      u8":}\r\n",
      u8"{: begin-define-component(c) :}\r\n{: begin-define-table(t) :}\r\na\r\n{: end :}\r\nC\r\n"
      u8"{: end :}\r\n{: include(c) :}\r\n",
      u8"{: begin-exec-loop(t as r) :}\r\n{: loop(r.a) :}\r\n{: end :}\r\n"
      u8"{: begin-define-table(t) :}\r\na\r\n1\r\n{: end :}\r\n"
      u8"{: begin-exec-loop(t as r) :}\r\n{: begin-define-table(t) :}\r\na\r\n{: loop(r.a) :}\r\n"
      u8"{: end :}\r\n{: end :}\r\n{: begin-exec-loop(t as r) :}\r\n<{: loop(r.a) :}>\r\n{: end "
      u8":}\r\n",
      u8"{: begin-define-table(表) :}\r\na\r\n1\r\n{: end :}\r\n{: begin-define-table(ｶﾅ) :}\r\n"
      u8"a\r\n2\r\n{: end :}\r\n{: begin-exec-loop(表) :}\r\n{: loop(表.a) :}\r\n{: end :}\r\n"
      u8"{: begin-exec-loop(ｶﾅ as k) :}\r\n{: loop(k.a) :}\r\n{: end :}\r\n",
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string text = sj(c);
    const std::string path = dir.write("def.txt", text);
    expectSame(text, path, utf8(text));
    // The loop and include stages alone, on text the structure check would refuse.
    for (const auto& stage : stages()) {
      // The name is a plain char pointer, so it is wrapped in a string_view to compare the
      // characters and not the addresses.
      if (std::string_view(stage.name) != "loop" && std::string_view(stage.name) != "include") {
        continue;
      }
      // Each stage starts here from the original text with a new run, where divergence would hand
      // on the result of the stage before and stop at the first failure.
      std::string fast = text, slow = text;
      SilentProgress progress;
      StageRun run(path, text);
      // Folds message and text into one string, so a single comparison covers both. The text is
      // taken by reference and read after the step has changed it. A throw yields its message
      // alone, without the text.
      const auto outcome = [&](const auto& step, std::string& t) {
        try {
          return step().value_or("") + "\n" + t;
        } catch (const std::exception& e) {
          return std::string(e.what());
        }
      };
      EXPECT_EQ(utf8(outcome([&] { return stage.fast(fast, run); }, fast)),
                utf8(outcome([&] { return stage.reference(slow, path, progress); }, slow)))
          << stage.name << ": " << utf8(text);
    }
  }
}

// Loop rows at the byte level: cells that name a later column, half-width katakana
// in names and cells, a lead byte cut off by a tab, a table without columns, and
// names holding pattern characters.
TEST(StagesDifferential, LoopRows) {
  // The fields are raw bytes, not UTF-8, because some cases hold a lone lead byte that no valid
  // text could express; cases with Japanese text convert it themselves.
  struct Case {
    std::string header, row, body;
  };
  const std::string cut = "\x82";  // a lead byte cut off by the tab after it
  // In the first case the cell for a is itself "{: loop(r.b) :}". The reference fills columns from
  // left to right over the same copy, so the pass for b replaces that inserted text too and it
  // ends as B.
  const std::vector<Case> cases = {
      {"a\tb", "{: loop(r.b) :}\tB", "<{: loop(r.a) :}|{:  loop(r.b)  :}>"},
      {"a\tb", "1\t2", "{:{: loop(r.a) :}{: loop(r.a):}{:loop(r.b) :}{: loop(R.a) :}"},
      {sj(u8"ｶﾅ\tb"), sj(u8"ｶﾞ\tｿ"), sj(u8"ｶﾅ{: loop(r.カナ) :}{: loop(r.ｶﾅ) :}{: loop(r.b) :}")},
      {"a\tb", "x" + cut + "\t{: loop(r.b) :}", "{: loop(r.a) :}{: loop(r.b) :}"},
      {"a\tb", "1\t2", cut + "{: loop(r.a) :}{: loop(r.b) :}"},
      {"a\tb", "x" + cut, "{: loop(r.a) :}{: loop(r.b) :}"},
      {"a.b\tc|d", "1\t2", "{: loop(r.a.b) :}{: loop(r.axb) :}{: loop(r.c|d) :}"},
      {"", "1", sj(u8"ｶﾅ{: loop(r.) :}")},
      {sj(u8"表\tソ"), sj(u8"ソ\t表"), sj(u8"{: loop(r.表) :}{: loop(r.ソ) :}$1\\")},
      // A cell that completes a reference around it, by its text or by being empty, for
      // a later column; after a "}" or a begin line's keyword, a "{" opens none.
      {"a\tb", "b\tX", "{: loop(r.{: loop(r.a) :}) :}{: loop(r.b) :}"},
      {"a\tb", "\tX", "{: loop(r.{: loop(r.a) :}b) :}"},
      {"a\tb", "op(r.b\tX", "{:  lo{: loop(r.a) :}) :}{: begin-x({: loop(r.a) :}) :}"},
      {"a\tb", "b\tX", "{ } {: loop(r.a) :}{:}{: loop(r.b) :}{: begin-x({: loop(r.b) :}) :}"},
      // Rows of one table that join and rows that open a reference with the body's text.
      {"a\tb", "1\t2\r\n{: loop(r.\tX\r\n3\t4", "{: loop(r.a) :}b) :}|{: loop(r.b) :}"},
      {"a\ta\tb", "1\t2\t3", "{: loop(r.a) :}{: loop(r.b) :}{:loop(r.a) :}"},
      {"a\tb\tc", sj(u8"1\t表ｶﾅ\t"), "{: loop(r.a) :}{: loop(r.b) :}[{: loop(r.c) :}]"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // The row is written twice with an empty line between. The empty line yields no copy, and the
    // two rows make the copies of the body meet, so a reference could also form across their
    // border.
    const std::string text =
        "{: begin-define-table(t) :}\r\n" + c.header + "\r\n" + c.row + "\r\n\r\n" + c.row +
        "\r\n{: end :}\r\n{: begin-exec-loop(t as r) :}\r\n" + c.body + "\r\n{: end :}\r\n";
    const std::string path = dir.write("def.txt", text);
    expectSame(text, path, hex(text));
  }
}

// A random definition file: directives and blocks of every kind, nested or broken,
// repeated identically, inline or alone on their lines, between Shift-JIS text with
// trail bytes 0x5C and 0x7B and names holding pattern characters.
std::string randomDefinition(std::mt19937& rng, const TempDir& dir) {
  // In Shift-JIS 表 is 0x95 0x5C, ソ is 0x83 0x5C and ボ is 0x83 0x7B, so their second bytes look
  // like a backslash or an opening brace to code that reads single bytes.
  static const std::vector<std::u8string> names = {u8"a",      u8"b",  u8"t.x", u8"表",
                                                   u8"ソース", u8"a+", u8"x y", u8"ボ"};
  static const std::vector<std::u8string> texts = {
      u8"text", u8"表示", u8"ボ", u8"ソ{", u8"ｶﾅ", u8"$1\\", u8"", u8"  ", u8"\t", u8"{", u8":}"};
  // Returns a copy, and needs a list that is not empty, since it takes the remainder by its size.
  auto pick = [&rng](const auto& v) { return v[rng() % v.size()]; };
  // Only a.txt and b.txt exist, so an import of one of the other six names must fail with the same
  // message on both sides.
  for (const auto& name : {u8"a", u8"b"}) {
    dir.write(std::string(reinterpret_cast<const char*>(name)) + ".txt",
              sj(u8"imported " + pick(texts) + u8"\r\n{: include(a) :}\r\n"));
  }
  std::vector<std::u8string> lines;
  const int count = 3 + static_cast<int>(rng() % 14);
  for (int i = 0; i < count; ++i) {
    const std::u8string name = pick(names), indent = rng() % 3 ? u8"" : u8"\t";
    // Five of the sixteen values open a block with its keyword and three write an end line, so
    // nesting may come out balanced, left open or closed too often. Values 14 and 15 fall to the
    // default, plain text.
    switch (rng() % 16) {
      case 0:
        lines.push_back(indent + u8"{: import(" + pick(names) + u8".txt) :}");
        break;
      case 1:
        lines.push_back(pick(texts) + u8"{: include(" + name + u8") :}" + pick(texts));
        break;
      case 2:
        lines.push_back(indent + u8"{: include(" + name + u8") :}");
        break;
      case 3:
        lines.push_back(indent + u8"{: begin-define-table(" + name + u8") :}");
        lines.push_back(u8"x\t" + pick(texts));
        lines.push_back(pick(texts) + u8"\t1");
        break;
      case 4:
        lines.push_back(indent + u8"{: begin-exec-loop(" + name + u8" as r) :}");
        lines.push_back(u8"<{: loop(r.x) :}{: loop(" + name + u8".x) :}>");
        break;
      case 5:
        lines.push_back(indent + u8"{: begin-define-component(" + name + u8") :}");
        break;
      case 6:
        lines.push_back(indent + u8"{: begin-exec-convert(ja2xhtml) :}");
        lines.push_back(u8"｜" + pick(texts));
        break;
      case 7:
        lines.push_back(indent + u8"{: begin-define-export(out/" + name + u8".txt) :}");
        break;
      case 8:
      case 9:
      case 10:
        lines.push_back(indent + u8"{: end :}");
        break;
      case 11:
        // Repeats an earlier line exactly, because the reference replaces all occurrences of a
        // found text at once and the fast form must match that. The guard keeps pick from an empty
        // list.
        if (!lines.empty()) lines.push_back(pick(lines));
        break;
      case 12:
        // The random text before the colon decides what this is: "{" completes a begin line, while
        // ボ ends in the same byte 0x7B as half of a character and must not open one.
        lines.push_back(pick(texts) + u8": begin-exec-loop(a) :}");
        break;
      case 13:
        lines.push_back(u8"");
        break;
      default:
        lines.push_back(pick(texts) + pick(texts));
        break;
    }
  }
  std::u8string out;
  for (const auto& l : lines) out += l + u8"\r\n";
  return sj(out);
}

TEST(StagesDifferential, RandomDefinitions) {
  // The seeds are fixed and mt19937 gives the same sequence everywhere, so a failing case comes
  // back on the next run. One generator serves all 1500 cases of a seed, so case i is reached only
  // by generating the ones before it.
  for (const unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    for (int i = 0; i < 1500; ++i) {
      TempDir dir;
      const std::string text = randomDefinition(rng, dir);
      const std::string path = dir.write("def.txt", text);
      expectSame(text, path, "seed " + std::to_string(seed) + " case " + std::to_string(i));
    }
  }
}

}  // namespace
}  // namespace tesvindo::test
