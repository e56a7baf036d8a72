// Blocks of about 5 MB each, of many lines and of one very long line: they convert, and
// exactly as their repeated pieces do. Every step is linear in the length of a line and
// of a block, so this takes seconds; nothing here measures time.

#include <gtest/gtest.h>

#include <string>

#include "convert/ja2xhtml.h"
#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::sj;

constexpr std::size_t kBlockBytes = 5'000'000;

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
         << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
         << k << ": " << test::utf8(actual.substr(k, 80)) << " | "
         << test::utf8(expected.substr(k, 80));
}

// The piece starts with a group element and ends with an unmarked line at depth 0, so
// copies of it convert independently.
TEST(LargeBlock, ManyLinesConvertAsTheirPieces) {
  const std::string piece = test::sjLines({
      u8"｜段落の 漢字〔かんじ〕と【リンク：a.html, A】◆ｶﾅ",
      u8"\t・項目【画像：b.png, B, 1, 2】",
      u8"\t\t①番号【リンク：c.html】",
      u8"□■見出し\tセル",
      u8"：x < y && z",
      u8"終わり",
  });
  const std::size_t copies = kBlockBytes / piece.size();
  const std::string one = fnConvText(piece);
  EXPECT_TRUE(sameText(fnConvText(repeat(piece, copies)), repeat(one, copies)));
}

// Long runs without white space (where a ruby base could start anywhere) and closing
// brackets without openings, between forms.
TEST(LargeBlock, OneVeryLongLineConverts) {
  const std::string run = repeat(sj(u8"長い文章が続く〕】"), 10);
  const std::string piece = run + sj(u8" 漢字〔かんじ〕【リンク：a.html】ｶﾅ◆");
  const std::string converted =
      run + sj(u8"<ruby title=\"かんじ\"><rb>漢字</rb><rp>(</rp><rt>かんじ</rt><rp>)</rp>"
               u8"</ruby><a href=\"a.html\" title=\"a.html\">a.html</a>カナ<br />");
  const std::size_t copies = kBlockBytes / piece.size();
  const std::string line = sj(u8"｜") + repeat(piece, copies) + "\r\n";
  const std::string expected = "<p>\r\n" + repeat(converted, copies) + "<br />\r\n</p>\r\n";
  EXPECT_TRUE(sameText(fnConvText(line), expected));
}

}  // namespace
}  // namespace tesvindo
