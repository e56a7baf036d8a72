// The trail of the import stage: every byte of the imported text traced back to its
// file and line, through line-form and inline imports, nested imports and replace-alls
// that meet the same directive elsewhere; the names it gives files; and what is left
// of a structure error when the trail was given up.

#include "pipeline/import_trail.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pipeline/stages.h"
#include "support/escaped.h"
#include "support/sjis.h"
#include "support/stage_run.h"
#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

TEST(ImportTrail, NamesAnImportByTheDefinitionFilesDirectoryAsGiven) {
  struct Case {
    std::string definition, import, shown;
  };
  const Case cases[] = {
      {"def.txt", "parts/a.txt", "parts/a.txt"},
      {"def.txt", "/a.txt", "a.txt"},  // one leading separator is dropped, as the stage does
      {"site/def.txt", "a.txt", "site/a.txt"},
      {"./site/def.txt", "sub\\b.txt", "./site/sub/b.txt"},
      {"/abs/def.txt", "../x.txt", "/abs/../x.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.definition + " + " + c.import);
    EXPECT_EQ(slashedSjis(ImportTrail(c.definition, "").shownImport(c.import)), c.shown);
  }
}

TEST(ImportTrail, TracesEditsBackToTheirTexts) {
  // "\r\n  J" stands for a line-form directive, X for an inline one. X is replaced
  // first, then the directive before it, which moves it.
  ImportTrail trail("def.txt", "d1\r\n  J\r\nd2 X d3\r\n");
  trail.inserting("i.txt", "i1\r\ni2", false);
  trail.replaced(12, 1);
  trail.inserting("j.txt", "\n  j1\r\n  j2", true);
  trail.replaced(2, 5);
  const std::string text = "d1\n  j1\r\n  j2\r\nd2 i1\r\ni2 d3\r\n";
  const auto at = [&text](std::string_view what) { return text.find(what); };
  struct Case {
    std::size_t offset;
    std::string file;
    std::size_t line;
  };
  const Case cases[] = {
      {at("d1"), "def.txt", 1},     {at("j1"), "j.txt", 1},    {at("  j2"), "j.txt", 2},
      {at("\r\nd2"), "def.txt", 2}, {at("d2"), "def.txt", 3},  {at("i1"), "i.txt", 1},
      {at("i2"), "i.txt", 2},       {at(" d3"), "def.txt", 3}, {at("d3"), "def.txt", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const auto place = trail.placeOf(c.offset);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->file, c.file);
    EXPECT_EQ(place->line, c.line);
  }
}

TEST(ImportTrail, ATrailOfATextThatImportsNothingPlacesAsOneThatExpectsImports) {
  // Every kind of line break, empty lines, zero bytes and a text without a final break;
  // the offsets asked for go forwards, then backwards, as the places a run asks for may.
  const std::string texts[] = {"",
                               "a",
                               "a\r\n",
                               "a\r\nb\rc\nd\r\n\r\n\n\re",
                               std::string("a\0b\r\n\0\nc", 8),
                               sj(u8"表\r\n\t{: begin-exec-loop(t) :}\r\n\r\n")};
  for (const std::string& text : texts) {
    SCOPED_TRACE(escaped(text));
    for (const std::size_t maxBytes :
         {std::size_t{0}, std::size_t{40}, std::size_t{60}, std::size_t{80}, kMaxTextBytes}) {
      SCOPED_TRACE(maxBytes);
      const ImportTrail expected("def.txt", text, maxBytes);
      const ImportTrail counted("def.txt", text, maxBytes, Imports::Absent);
      std::vector<std::size_t> offsets;
      for (std::size_t k = 0; k <= text.size(); ++k) offsets.push_back(k);
      for (std::size_t k = text.size() + 1; k-- > 0;) offsets.push_back(k);
      for (const std::size_t offset : offsets) {
        SCOPED_TRACE(offset);
        const auto want = expected.placeOf(offset), got = counted.placeOf(offset);
        ASSERT_EQ(got.has_value(), want.has_value());
        if (!want) continue;
        EXPECT_EQ(got->file, want->file);
        EXPECT_EQ(got->line, want->line);
      }
    }
  }
  // An import into it after all gives it up rather than trace the lines wrongly.
  ImportTrail surprised("def.txt", "a\r\nX\r\n", kMaxTextBytes, Imports::Absent);
  surprised.inserting("i.txt", "i1", false);
  surprised.replaced(3, 1);
  EXPECT_FALSE(surprised.placeOf(0).has_value());
}

TEST(ImportTrail, GivenUpBeyondItsBoundTheStructureErrorNamesTheLogLineOnly) {
  const std::string text = sj(u8"a\r\n{: import(b.txt) :}\r\n");
  const std::string expanded = sj(u8"a\r\n{: end :}\r\n");
  const std::string logLine =
      sj(u8"失敗\\n以下のendに対応するbeginがありません。\\nログファイルの2行目 > {: end :}\\n");

  StageRun roomyRun("def.txt", text);
  ImportTrail& roomy = roomyRun.run().traceImports(text, kMaxTextBytes);
  roomy.inserting("b.txt", "{: end :}", false);
  roomy.replaced(3, 19);
  EXPECT_EQ(checkStructure(expanded, roomyRun), logLine + sj(u8"（b.txt の1行目）\\n"));

  // Room for the definition file's lines, not for the import.
  StageRun tightRun("def.txt", text);
  ImportTrail& tight = tightRun.run().traceImports(text, 200);
  ASSERT_TRUE(tight.placeOf(0).has_value());
  for (int k = 0; k < 10; ++k) {
    tight.inserting("b.txt", "{: end :}" + std::string(k, ' '), false);
    tight.replaced(3, 19);
  }
  EXPECT_FALSE(tight.placeOf(3).has_value());
  EXPECT_FALSE(tight.placeOf(0).has_value());
  EXPECT_EQ(checkStructure(expanded, tightRun), logLine);
}

// A random site whose every line of text carries a tag "<FILE:LINE>" naming where it
// was written; imports only run from a file to those listed after it, so there is no
// cycle.
struct Site {
  std::vector<std::string> files;  // relative paths, the definition file first
  std::vector<std::u8string> texts;
};

Site randomSite(std::mt19937& rng) {
  Site site{{"def.txt", "f1.txt", "f2.txt", "sub/f3.txt", "leaf.txt"}, {}};
  static const std::vector<std::u8string> blanks = {u8"", u8"  ", u8"\t", u8" \t"};
  static const std::vector<std::u8string> words = {u8"text", u8"表示", u8"ボ", u8"ソ{", u8"ｶﾅ",
                                                   u8"",     u8"{",    u8":}", u8"x y"};
  auto pick = [&rng](const auto& v) { return v[rng() % v.size()]; };
  auto u8 = [](const std::string& s) { return std::u8string(s.begin(), s.end()); };
  for (std::size_t f = 0; f < site.files.size(); ++f) {
    // An import of a file after this one, spelled as the site might.
    auto import = [&]() -> std::u8string {
      const std::size_t target = f + 1 + rng() % (site.files.size() - f - 1);
      std::string path = site.files[target];
      if (path == "sub/f3.txt" && rng() % 2) path = "sub\\f3.txt";
      return u8"{: import(" + u8(path) + u8") :}";
    };
    const bool leaf = f + 1 == site.files.size();
    std::vector<std::u8string> lines;
    const int count = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < count; ++i) {
      const std::u8string tag =
          u8"<" + u8(site.files[f]) + u8":" + u8(std::to_string(lines.size() + 1)) + u8">";
      const auto kind = leaf ? 0 : rng() % 6;
      if (kind == 0 || kind == 5) {
        lines.push_back(pick(words) + tag + pick(words));
      } else if (kind == 1) {
        lines.push_back(pick(blanks) + import() + pick(blanks));  // line form, or inline first
      } else if (kind == 2) {
        lines.push_back(pick(words) + import() + tag + import() + pick(words));
      } else if (kind == 3 && !lines.empty() && lines.back().find(u8"<") == std::u8string::npos) {
        lines.push_back(lines.back());  // the same directive line again: one replace-all
      } else if (kind == 4 && f == 0) {
        // A directive that the inline text before it completes.
        lines.push_back(tag + u8"{: import(half.txt) :}ort(leaf.txt) :}" + pick(words));
      } else {
        lines.push_back(tag);
      }
    }
    std::u8string text;
    for (const auto& line : lines) text += line + u8"\r\n";
    site.texts.push_back(text);
  }
  site.files.push_back("half.txt");
  site.texts.push_back(u8"<half.txt:1>\r\nx{: imp\r\n");
  return site;
}

TEST(ImportTrail, EveryTaggedLineOfARandomSiteIsTracedToItsFileAndLine) {
  std::mt19937 rng(20250301);
  for (int round = 0; round < 1500; ++round) {
    TempDir dir;
    const Site site = randomSite(rng);
    for (std::size_t f = 0; f < site.files.size(); ++f) dir.write(site.files[f], sj(site.texts[f]));
    const std::string definition = dir.path() + site.files[0];
    const std::string loaded = sj(site.texts[0]);
    SCOPED_TRACE("round " + std::to_string(round) + ":\n" + utf8(loaded));

    std::string text = loaded, untraced = loaded;
    StageRun traced(definition, text), plain(definition, text);
    const ImportTrail& trail = traced.run().traceImports(text, kMaxTextBytes);
    ASSERT_EQ(expandImports(text, traced), std::nullopt);
    ASSERT_EQ(expandImports(untraced, plain), std::nullopt);
    ASSERT_EQ(text, untraced);  // the trail changes no byte
    int tags = 0;
    for (std::size_t open = text.find('<'); open != std::string::npos;
         open = text.find('<', open + 1)) {
      const std::string tag = text.substr(open + 1, text.find('>', open) - open - 1);
      const auto place = trail.placeOf(open);
      ASSERT_TRUE(place.has_value());
      ASSERT_EQ(slashedSjis(place->file) + ":" + std::to_string(place->line), dir.path() + tag)
          << "the tag at " << open << " of " << text.size() << " bytes";
      ++tags;
    }
    EXPECT_GT(tags, 0);
  }
}

}  // namespace
}  // namespace tesvindo::test
