// A block of about 10 MB, of many lines and of one very long line, and forms of a
// megabyte: they convert, exactly as their repeated pieces do. Every step is linear in
// the length of a line and of a block, so this takes seconds; nothing here measures time.

#include <gtest/gtest.h>

#include <string>

#include "convert/ja2xhtml.h"
#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::sj;

constexpr std::size_t kHalfBlock = 5'000'000;

std::string repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t k = 0; k < times; ++k) out += piece;
  return out;
}

// Compares without printing megabytes: the sizes and the first differing place.
testing::AssertionResult sameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t k = 0;
  while (k < actual.size() && k < expected.size() && actual[k] == expected[k]) ++k;
  return testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at " << k
         << ": " << test::utf8(actual.substr(k, 80)) << " | " << test::utf8(expected.substr(k, 80));
}

// Many lines (their piece starts with a group element and ends with an unmarked line at
// depth 0, so that copies of it convert independently), then one very long paragraph
// line: long runs without white space, where a ruby base could start anywhere, and
// closing brackets without openings, between forms.
TEST(LargeBlock, TenMegabytesOfManyLinesAndOneLongLine) {
  const std::string piece = test::sjLines({
      u8"｜段落の 漢字〔かんじ〕と【リンク：a.html, A】◆ｶﾅ",
      u8"\t・項目【画像：b.png, B, 1, 2】",
      u8"\t\t①番号【リンク：c.html】",
      u8"□■見出し\tセル",
      u8"：x < y && z",
      u8"終わり",
  });
  const std::size_t pieces = kHalfBlock / piece.size();

  const std::string run = repeat(sj(u8"長い文章が続く〕】"), 10);
  const std::string part = run + sj(u8" 漢字〔かんじ〕【リンク：a.html】ｶﾅ◆");
  const std::string converted =
      run + sj(u8"<ruby title=\"かんじ\"><rb>漢字</rb><rp>(</rp><rt>かんじ</rt><rp>)</rp>"
               u8"</ruby><a href=\"a.html\" title=\"a.html\">a.html</a>カナ<br />");
  const std::size_t parts = kHalfBlock / part.size();

  const std::string block = repeat(piece, pieces) + sj(u8"｜") + repeat(part, parts) + "\r\n";
  const std::string expected = repeat(fnConvText(piece), pieces) + "<p>\r\n" +
                               repeat(converted, parts) + "<br />\r\n</p>\r\n";
  EXPECT_TRUE(sameText(fnConvText(block), expected));
}

// Forms of a megabyte and more that hold many places where a field could end.
TEST(LargeBlock, HugeFormsConvert) {
  constexpr std::size_t kMany = 300'000;
  const std::string opening = sj(u8"【リンク：");
  const std::string nested = repeat(opening, kMany - 1);
  const struct {
    std::string content, expected;
  } cases[] = {
      // Every comma could end a field, but the width is no number: the image stays.
      {sj(u8"【画像：") + std::string(kMany, ',') + sj(u8"a】"),
       sj(u8"【画像：") + std::string(kMany, ',') + sj(u8"a】")},
      // Every opening could start a ruby reading, but none is closed.
      {sj(u8"漢") + repeat(sj(u8"〔"), kMany), sj(u8"漢") + repeat(sj(u8"〔"), kMany)},
      // Every opening starts a link; the first one takes all up to the one "】".
      {repeat(opening, kMany) + sj(u8"】"),
       "<a href=\"" + nested + "\" title=\"" + nested + "\">" + nested + "</a>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::utf8(c.content.substr(0, 40)));
    EXPECT_TRUE(sameText(fnConvText(c.content), c.expected + "\r\n"));
  }
}

// Table and code lines of a megabyte go through the pattern replace of their cells and
// their escaping.
TEST(LargeBlock, HugeTableAndCodeLinesConvert) {
  constexpr std::size_t kMany = 100'000;
  const std::string table = sj(u8"□") + repeat(sj(u8"■見出し\tセル\t"), kMany);
  EXPECT_TRUE(sameText(fnConvText(table), "<table>\r\n<tr>" +
                                              repeat(sj(u8"<th>見出し</th><td>セル</td>"), kMany) +
                                              "<td></td></tr>\r\n</table>\r\n"));
  const std::string code = sj(u8"：") + repeat("x < y && \"z\" ", kMany);
  EXPECT_TRUE(sameText(fnConvText(code), "<pre>\r\n<code>" +
                                             repeat("x &lt; y &amp;&amp; &quot;z&quot; ", kMany) +
                                             "</code>\r\n</pre>\r\n"));
}

}  // namespace
}  // namespace tesvindo
