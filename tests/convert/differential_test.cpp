// The converter against its plain form (tests/convert/reference), which reads the markup
// with its own patterns through the pattern services: the same bytes for the golden
// cases, for large generated blocks of every line class and form, and for seeded random
// texts of markers, forms, half-width katakana and broken Shift-JIS. A divergence is
// shrunk line by line, then byte by byte, and printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ja2xhtml.h"
#include "convert/reference/ja2xhtml.h"
#include "support/escaped.h"
#include "support/golden.h"
#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::escaped;
using test::sj;

// A text as lines, each with the line break that ends it ("" for none).
struct Lines {
  std::vector<std::string> text, breaks;

  std::string joined() const {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) out += text[k] + breaks[k];
    return out;
  }
};

// How a large text is converted: cut into parts (of `partBytes` each) converted at once
// on `threads` threads.
struct Split {
  std::size_t parts;  // 0: a part per byte, so about one per line
  std::size_t threads;
};

// Two halves, parts of a few lines with more parts than threads, and one line a part.
constexpr Split kSplits[] = {{2, 2}, {7, 3}, {0, 4}};

std::string split(const std::string& input, const Split& how) {
  std::string out;
  const std::size_t partBytes =
      how.parts == 0 ? 1 : std::max<std::size_t>(1, input.size() / how.parts);
  appendConvText(out, input, 0, partBytes, how.threads);
  return out;
}

// The first split whose conversion differs from `expected`, or none.
const Split* divergingSplit(const std::string& input, const std::string& expected) {
  for (const Split& how : kSplits) {
    if (split(input, how) != expected) return &how;
  }
  return nullptr;
}

bool diverges(const Lines& lines) {
  const std::string input = lines.joined();
  const std::string expected = reference::referenceConvText(input);
  return fnConvText(input) != expected || divergingSplit(input, expected) != nullptr;
}

// Removes chunk-sized runs of items, halving the chunk, as long as `fails` holds.
template <class Items, class Fails>
void dropWhileFailing(Items& items, Fails fails) {
  for (std::size_t chunk = std::max<std::size_t>(items.size() / 2, 1);; chunk /= 2) {
    for (std::size_t at = 0; at < items.size();) {
      Items fewer = items;
      const std::size_t n = std::min(chunk, items.size() - at);
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                  fewer.begin() + static_cast<std::ptrdiff_t>(at + n));
      if (fails(fewer)) {
        items = std::move(fewer);
      } else {
        at += n;
      }
    }
    if (chunk == 1) return;
  }
}

// Drops lines, then bytes of the remaining lines, as long as the texts still diverge.
Lines shrink(Lines lines) {
  std::vector<std::size_t> kept(lines.text.size());
  for (std::size_t k = 0; k < kept.size(); ++k) kept[k] = k;
  const auto pick = [&](const std::vector<std::size_t>& which) {
    Lines part;
    for (const std::size_t k : which) {
      part.text.push_back(lines.text[k]);
      part.breaks.push_back(lines.breaks[k]);
    }
    return part;
  };
  dropWhileFailing(kept,
                   [&](const std::vector<std::size_t>& which) { return diverges(pick(which)); });
  lines = pick(kept);
  for (std::size_t k = 0; k < lines.text.size(); ++k) {
    dropWhileFailing(lines.text[k], [&](const std::string& text) {
      Lines shorter = lines;
      shorter.text[k] = text;
      return diverges(shorter);
    });
  }
  return lines;
}

// Passes when both converters give the same bytes; otherwise prints the smallest
// diverging input found and both outputs.
testing::AssertionResult sameAsReference(const Lines& lines) {
  if (!diverges(lines)) return testing::AssertionSuccess();
  const Lines small = shrink(lines);
  const std::string input = small.joined();
  const std::string expected = reference::referenceConvText(input);
  const Split* how = divergingSplit(input, expected);
  if (how == nullptr) how = &kSplits[0];
  return testing::AssertionFailure()
         << "smallest diverging input (" << small.text.size() << " lines): \"" << escaped(input)
         << "\"\n  converter: \"" << escaped(fnConvText(input)) << "\"\n  in " << how->parts
         << " parts on " << how->threads << " threads: \"" << escaped(split(input, *how))
         << "\"\n  reference: \"" << escaped(expected) << "\"";
}

Lines crlfLines(const std::vector<std::string>& text) {
  return Lines{text, std::vector<std::string>(text.size(), "\r\n")};
}

// Deterministic on every platform: the standard engines are, their distributions not.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  bool chance(std::size_t percent) { return below(100) < percent; }
  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }

 private:
  std::uint64_t state_;
};

TEST(Differential, GoldenCases) {
  const auto cases = test::readGoldenCases(TESVINDO_TEST_DATA,
                                           [](std::string_view line) { return line == "----"; });
  ASSERT_FALSE(cases.empty());
  for (const test::GoldenCase& c : cases) {
    ASSERT_TRUE(c.error.empty()) << c.where << ": " << c.error;
    Lines lines;
    for (const std::string& line : c.sections[0].lines) {
      lines.text.push_back(test::goldenText({line}));
      lines.text.back().resize(lines.text.back().size() - 2);
      lines.breaks.push_back("\r\n");
    }
    EXPECT_TRUE(sameAsReference(lines)) << c.where;
  }
}

// Every line class at depths 0 to 8, tables with header cells, every inline form with
// and without its mistakes, "◆", half-width katakana and code lines full of <>&".
std::vector<std::string> generatedBlock(std::size_t units) {
  const std::vector<std::string> markers = {sj(u8"｜"), sj(u8"・"), sj(u8"○"),
                                            sj(u8"●"),  sj(u8"□"),  sj(u8"①"),
                                            sj(u8"★"),  sj(u8"："), ""};
  const std::vector<std::string> contents = {
      sj(u8"本文の 漢字〔かんじ〕です◆続き"),
      sj(u8"■品名\t■産地\t値段"),
      sj(u8"セル\t\t■\ta■b"),
      sj(u8"【画像：a.png, 図, 10 , 20】と【画像:: b.png,図,10px,20】"),
      sj(u8"【リンク：index.html, 目次】【リンク：b.html】"),
      sj(u8"【リンク：a.html】と【リンク：b.html, B】"),
      sj(u8"ﾊﾝｶｸ ｶﾞｷﾞ ﾊﾟﾋﾟ ｳﾞ ｰ｡｢｣､･ﾞﾟ"),
      "if (a < b && c > \"d\") { x = '<p>'; }",
      sj(u8"表示ソース能力〔のうりょく〕ボポ\\{|}"),
      sj(u8"\tタブ始まり\t"),
      "",
  };
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < units; ++k) {
    const std::size_t depth = (k * 7 / 3) % 9;
    const std::string& marker = markers[k % markers.size()];
    const std::string& content = contents[(k * 5 + k / 11) % contents.size()];
    lines.push_back(std::string(depth, '\t') + marker + (k % 4 == 0 ? "\t" : "") + content);
    if (k % 13 == 0) lines.push_back("");
  }
  return lines;
}

TEST(Differential, GeneratedBlocks) {
  for (const std::size_t units : {1u, 10u, 100u, 20'000u}) {
    SCOPED_TRACE(units);
    EXPECT_TRUE(sameAsReference(crlfLines(generatedBlock(units))));
  }
}

// Pieces of random lines, as Shift-JIS bytes.
struct Atoms {
  std::vector<std::string> markers, text, breaks;
};

Atoms randomAtoms() {
  Atoms a;
  a.markers = {sj(u8"｜"), sj(u8"・"), sj(u8"○"), sj(u8"●"), sj(u8"□"), sj(u8"①"),
               sj(u8"★"),  sj(u8"："), " ",       ":",       "\t",      ""};
  a.text = {// Japanese characters, among them trail bytes 0x5C "\", 0x7B "{", 0x7C "|", 0x40, 0x7E.
            sj(u8"漢"), sj(u8"字"), sj(u8"か"), sj(u8"ソ"), sj(u8"表"), sj(u8"能"), sj(u8"ボ"),
            sj(u8"ポ"), sj(u8"ァ"), sj(u8"ミ"), sj(u8"＠"), sj(u8"ー"), sj(u8"。"),
            // Markers and signs inside a line.
            sj(u8"｜"), sj(u8"・"), sj(u8"□"), sj(u8"■"), sj(u8"★"), sj(u8"◆"), sj(u8"："),
            // Brackets and the forms' openings.
            sj(u8"【"), sj(u8"】"), sj(u8"〔"), sj(u8"〕"), sj(u8"【画像"), sj(u8"【リンク"),
            sj(u8"【画像："), sj(u8"【リンク："), sj(u8"【リンク:"),
            // ASCII that the forms, cells and escaping look at.
            ",", ", ", ":", " ", "\t", "\f", "<", ">", "&", "\"", "1", "20", "a.png", "x", "<td>",
            "</td>", "\\", "$1",
            // References, and what only looks like one, in fields and content.
            "&amp;", "&#38;", "&#x2F;", "&#X2F;", "&#;", "&n-1;", "&1;", ";", "#",
            // The author's tags, quoted values among them, around and inside forms.
            "<b>", "</b>", "<i title=\"", "\">", "<a x='>'>", "<!--", "-->", "<p/>",
            // Half-width katakana and sound marks; widened, "ﾘﾝｸ" completes a link's opening.
            "\xB6", "\xB6\xDE", "\xCA\xDF", "\xB3\xDE", "\xDE", "\xDF", "\xA1", "\xA5", "\xB0",
            sj(u8"ﾘﾝｸ"), sj(u8"【ﾘﾝｸ："), sj(u8"【ﾘﾝ"),
            // Broken Shift-JIS: bytes with no character, lead bytes cut or before a non-trail.
            "\x80", "\xA0", "\xFD", "\xFE", "\xFF", "\x81", "\x9F", "\xE0", "\xFC", "\x81\t",
            "\x81 ", "\x81,", "\xF0\x40", "\xEF\xFC", "\x85\x7F", "\x81\x81", "\x81\xA1",
            // Pairs whose trail byte is the first byte of a marker or form.
            "\x83\x81", "\x81\x81\x6B", "\x81\x81\x79"};
  a.breaks = {"\r\n", "\r\n", "\r\n", "\n", "\r", ""};
  return a;
}

// `atomsPerLine` bounds the number of text atoms on a line.
Lines randomText(Random& rnd, const Atoms& atoms, std::size_t lines,
                 std::size_t atomsPerLine = 12) {
  Lines out;
  for (std::size_t k = 0; k < lines; ++k) {
    std::string line(rnd.chance(50) ? rnd.below(rnd.chance(90) ? 4 : 14) : 0, '\t');
    line += rnd.pick(atoms.markers);
    for (std::size_t n = rnd.below(atomsPerLine); n > 0; --n) line += rnd.pick(atoms.text);
    out.text.push_back(line);
    out.breaks.push_back(rnd.pick(atoms.breaks));
  }
  if (rnd.chance(2)) out.text.back() += std::string(1, '\0') + rnd.pick(atoms.text);
  return out;
}

TEST(Differential, RandomTexts) {
  const Atoms atoms = randomAtoms();
  Random rnd(20240611);
  constexpr int kTexts = 4000;
  for (int k = 0; k < kTexts; ++k) {
    const Lines lines = randomText(rnd, atoms, 1 + rnd.below(10));
    ASSERT_TRUE(sameAsReference(lines)) << "random text " << k;
  }
}

TEST(Differential, RandomLongText) {
  const Atoms atoms = randomAtoms();
  Random rnd(7);
  EXPECT_TRUE(sameAsReference(randomText(rnd, atoms, 30'000)));
}

// Lines of thousands of characters, where forms, their mistakes and half-width
// katakana meet many times on one line.
TEST(Differential, RandomLongLines) {
  const Atoms atoms = randomAtoms();
  Random rnd(31);
  for (int k = 0; k < 40; ++k) {
    ASSERT_TRUE(sameAsReference(randomText(rnd, atoms, 1 + rnd.below(3), 4000)))
        << "long lines " << k;
  }
}

// Random bytes, mostly from the ranges that make or break Shift-JIS characters.
TEST(Differential, RandomBytes) {
  const std::vector<std::string> bytes = {
      "\x81", "\x83", "\x87", "\x9F", "\xE0", "\xEF", "\xF0", "\xFC", "\x40",
      "\x5C", "\x62", "\x6B", "\x6C", "\x79", "\x7A", "\x7E", "\x9A", "\x9B",
      "\x9C", "\xA0", "\xA1", "\xB6", "\xDE", "\xDF", "\xFD", "\xFF", "\t",
      " ",    ",",    "<",    "&",    "\r",   "\n",   "#",    ";",    "x"};
  Random rnd(99);
  constexpr int kTexts = 3000;
  for (int k = 0; k < kTexts; ++k) {
    Lines lines;
    lines.text.emplace_back();
    for (std::size_t n = rnd.below(40); n > 0; --n) lines.text.back() += rnd.pick(bytes);
    lines.breaks.emplace_back();
    ASSERT_TRUE(sameAsReference(lines)) << "random bytes " << k;
  }
}

}  // namespace
}  // namespace tesvindo
