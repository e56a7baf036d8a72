#include "base/lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;

struct SplitCase {
  std::string text;
  LineList lines;
};

const SplitCase kSplitCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\nb\r\n", {"a", "b"}},    // a final line break adds no empty line
    {"a\rb\nc", {"a", "b", "c"}},  // lone CR and lone LF end lines too
    {"x\r\r\ny", {"x", "", "y"}},  // CR, then CR LF
    {"a\n\rb", {"a", "", "b"}},    // LF CR ends two lines
    {"\r\n", {""}},
    {"\n\n", {"", ""}},
    {std::string("a\0b\r\nc", 6), {"a"}},  // a zero byte ends the text
    {std::string("a\r\n\0b", 5), {"a"}},
    {std::string("\0b", 2), {""}},           // the line before the zero byte is still a line
    {"\x95\r\n\x95\\", {"\x95", "\x95\\"}},  // only CR and LF bytes matter, never their context
};

TEST(Lines, SplitFollowsTheLineRules) {
  for (const auto& c : kSplitCases) {
    SCOPED_TRACE(hex(c.text));
    EXPECT_EQ(splitLines(c.text), c.lines);
  }
}

TEST(Lines, NormalizeEqualsSplitThenJoin) {
  for (const auto& c : kSplitCases) {
    SCOPED_TRACE(hex(c.text));
    std::string joined;
    for (const auto& line : c.lines) joined += line + "\r\n";
    EXPECT_EQ(normalizeLines(c.text), joined);
  }
}

// A text of up to `maxSize` bytes of `filler`, one in `oneIn` of them drawn from `alphabet`.
std::string randomText(std::mt19937& random, std::string_view alphabet, std::size_t maxSize,
                       char filler, unsigned oneIn) {
  std::string text(random() % maxSize, filler);
  for (char& c : text) {
    if (random() % oneIn == 0) c = alphabet[random() % alphabet.size()];
  }
  return text;
}

// Texts long enough for the scans that read sixteen bytes at a time, with line breaks and
// zero bytes at every offset: split, normalized and judged as the rules say, byte by byte,
// also when judged in parts.
TEST(Lines, LongTextsFollowTheLineRules) {
  const std::string alphabet("ab\r\n\0\x95\x8D\x8A", 8);
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    std::string text = randomText(random, alphabet, 40, 'x', 4);
    if (round % 2 == 0) text = normalizeLines(text);  // normal texts, and near-normal ones
    if (round % 4 == 0 && !text.empty()) text[random() % text.size()] = '\n';
    SCOPED_TRACE(hex(text));
    LineList expected;
    std::string line;
    std::size_t k = 0;
    for (; k < text.size() && text[k] != '\0'; ++k) {
      if (text[k] != '\r' && text[k] != '\n') {
        line += text[k];
        continue;
      }
      expected.push_back(line);
      line.clear();
      if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
    }
    if (!line.empty() ||
        (k < text.size() && (k == 0 || (text[k - 1] != '\r' && text[k - 1] != '\n')))) {
      expected.push_back(line);
    }
    ASSERT_EQ(splitLines(text), expected);
    std::string joined;
    for (const auto& l : expected) joined += l + "\r\n";
    ASSERT_EQ(normalizeLines(text), joined);
    ASSERT_EQ(linesNormal(text), joined == text);
    // Looked at in parts on threads, the text is judged the same.
    for (const std::size_t partBytes : {1u, 3u, 16u}) {
      ASSERT_EQ(linesNormal(text, partBytes, 3), joined == text) << partBytes;
    }
  }
}

// The ways to visit some lines, on texts as above with directive openings in them: the
// lines holding "{:", the line after a line, and the line of an offset are those of
// the plain walk.
TEST(Lines, SelectiveWalksAgreeWithThePlainWalk) {
  const std::string alphabet("{:\r\n\0x\x95", 7);
  std::mt19937 random(5);
  for (int round = 0; round < 20000; ++round) {
    const std::string text = randomText(random, alphabet, 48, 'a', 3);
    SCOPED_TRACE(hex(text));
    std::vector<std::string_view> all, holding;
    forEachLine(text, [&](std::string_view line) { all.push_back(line); });
    forEachLineHolding(text, "{:", [&](std::string_view line) { holding.push_back(line); });
    std::vector<std::string_view> expected;
    for (const auto line : all) {
      if (line.find("{:") != std::string_view::npos) expected.push_back(line);
    }
    ASSERT_EQ(holding.size(), expected.size());
    for (std::size_t k = 0; k < holding.size(); ++k) {
      ASSERT_EQ(holding[k].data(), expected[k].data());
      ASSERT_EQ(holding[k].size(), expected[k].size());
    }
    LineCounter counter(text);
    for (std::size_t k = 0; k < all.size(); ++k) {
      const auto start = static_cast<std::size_t>(all[k].data() - text.data());
      ASSERT_EQ(counter.lineOf(start), k);
      ASSERT_EQ(counter.lineOf(start + all[k].size()), k);
      const auto next = lineAfter(text, all[k]);
      ASSERT_EQ(next.has_value(), k + 1 < all.size());
      if (next) {
        ASSERT_EQ(next->data(), all[k + 1].data());
        ASSERT_EQ(next->size(), all[k + 1].size());
      }
    }
  }
}

// The join half of the line rules: CR LF after every line, the last one included.
TEST(Lines, NormalizeWritesCrLfAfterEveryLine) {
  EXPECT_EQ(normalizeLines(""), "");
  EXPECT_EQ(normalizeLines("\r"), "\r\n");
  EXPECT_EQ(normalizeLines("a\n\nb"), "a\r\n\r\nb\r\n");
}

TEST(SplitText, SplitsAtTheSeparatorAndAtLineBreaks) {
  struct Case {
    std::string text, separator;
    LineList lines;
  };
  const std::string hyo = sj(u8"表");
  const Case cases[] = {
      {"a\tb\t", "\t", {"a", "b"}},  // one empty field at the end vanishes
      {"a\t\t", "\t", {"a", ""}},
      {"\t", "\t", {""}},
      {"", "\t", {}},
      {"\tx\r\ny\tz", "\t", {"", "x", "y", "z"}},
      {"a::b:c", "::", {"a", "b:c"}},
      {"a\r\nb\rc", "\r\n", {"a", "b", "c"}},
      {"a\r\nb", "", {"a", "b"}},
      {"x\\" + hyo + "\\y", "\\", {"x", hyo, "y"}},  // never splits inside a character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.text) + " at " + hex(c.separator));
    EXPECT_EQ(fnSplitText(c.text, c.separator), c.lines);
  }
}

}  // namespace
}  // namespace tesvindo
