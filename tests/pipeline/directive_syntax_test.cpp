// The syntax's byte facts and hand scanners against the patterns they stand for: the
// keyword table holds every kind the begin and end patterns know, and each scanner
// finds what its pattern finds, over every text of the golden cases.

#include "pipeline/directive_syntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/replace.h"
#include "support/golden.h"
#include "support/sjis.h"
#include "text/pzconv.h"
#include "text/regexp.h"

namespace tesvindo::test {
namespace {

// The kinds a pattern's group "(\-exec\-loop|...)" lists, as keywords after `word`.
std::set<std::string> kindsOf(std::string_view pattern, const std::string& word) {
  const std::size_t open = pattern.find(word + "(") + word.size() + 1;
  const std::string_view group = pattern.substr(open, pattern.find(')', open) - open);
  std::set<std::string> kinds;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = std::min(group.find('|', start), group.size());
    kinds.insert(word + replaceAll(group.substr(start, bar - start), "\\", ""));
    if (bar == group.size()) break;
    start = bar + 1;
  }
  return kinds;
}

TEST(DirectiveSyntax, TheKeywordTableHoldsEveryKindThePatternsKnow) {
  std::set<std::string> expected = kindsOf(ptnAnyBegin, "begin");
  const std::set<std::string> ends = kindsOf(ptnAnyEnd, "end");
  expected.insert(ends.begin(), ends.end());
  expected.insert({"import", "include", "loop"});
  EXPECT_EQ(std::set<std::string>(kKeywords.begin(), kKeywords.end()), expected);
  std::size_t longest = 0;
  for (const auto& keyword : expected) longest = std::max(longest, keyword.size());
  EXPECT_EQ(kLongestKeyword, longest);
  for (const auto keyword : kKeywords) {
    SCOPED_TRACE(std::string(keyword));
    EXPECT_TRUE(std::all_of(keyword.begin(), keyword.end(),
                            [](char c) { return isKeywordByte(static_cast<unsigned char>(c)); }));
    const std::string line = std::string(kOpening) + " " + std::string(keyword) + "(x) " +
                             std::string(kClosing) + "\r\n";
    RegMatch match;
    const bool begin = keyword.starts_with("begin-"), end = keyword.starts_with("end");
    EXPECT_EQ(regSearch(ptnAnyBegin, line, false, true, match), begin);
    EXPECT_EQ(regSearch(ptnAnyEnd,
                        std::string(kOpening) + " " + std::string(keyword) + " " +
                            std::string(kClosing) + "\r\n",
                        false, true, match),
              end);
  }
}

// The definition file and the parts of every golden case, as Shift-JIS texts.
std::vector<std::string> goldenTexts() {
  std::vector<std::string> texts;
  const auto cases = readGoldenCases(TESVINDO_SOURCE_DIR "/tests/pipeline/cases",
                                     [](std::string_view l) { return l.rfind("--- ", 0) == 0; });
  for (const auto& c : cases) {
    for (const auto& s : c.sections) {
      if (s.header.rfind("--- file ", 0) == 0) texts.push_back(goldenText(s.lines));
    }
  }
  return texts;
}

// Every begin line a change after `front` could complete starts where the search
// starts again: each match of the begin pattern that a split point cuts before the
// "(" after its keyword (a replacement is written where a block began, so it can
// complete a begin line only from its keyword on) starts at or after that split's
// resume point.
TEST(DirectiveSyntax, BeginLineResumeNeverSkipsABeginLineThatASplitCuts) {
  const std::vector<std::string> texts = goldenTexts();
  ASSERT_FALSE(texts.empty());
  std::size_t cut = 0;
  for (const auto& text : texts) {
    for (int n = 0;; ++n) {
      RegMatch match;
      const std::ptrdiff_t at = fnRegPos(ptnAnyBegin, true, text, n);
      if (at < 0) break;
      ASSERT_TRUE(regSearch(ptnAnyBegin, std::string_view(text).substr(at), false, true, match));
      const std::size_t start = static_cast<std::size_t>(at);
      const std::size_t keywordEnd = text.find('(', start);
      for (std::size_t split = start + 1; split <= keywordEnd; ++split) {
        ASSERT_LE(beginLineResume(std::string_view(text).substr(0, split)), start)
            << utf8(text.substr(start, keywordEnd - start)) << " cut at " << split - start;
        ++cut;
      }
    }
  }
  EXPECT_GT(cut, 0u);
}

// The loop reference scanner finds, at every opening, what ptnLoopRef with the same
// name finds there, for every name a golden text's loop references write.
TEST(DirectiveSyntax, LoopReferenceAtFindsWhatItsPatternFinds) {
  std::size_t found = 0;
  for (const auto& sjis : goldenTexts()) {
    const std::string text = fnSjis2Euc(sjis);
    std::set<std::string> names;
    for (std::size_t k = text.find("loop("); k != std::string::npos;
         k = text.find("loop(", k + 1)) {
      const std::size_t close = text.find(')', k);
      const std::string name = text.substr(k + 5, close == std::string::npos ? 0 : close - k - 5);
      const std::size_t dot = name.find('.');
      const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 ||
               isPlainNameByte(static_cast<unsigned char>(c)) || c == '.';
      });
      if (plain && dot != std::string::npos && name.find('.', dot + 1) == std::string::npos) {
        names.insert(name);
      }
    }
    for (const auto& name : names) {
      const std::size_t dot = name.find('.');
      const std::string pattern = fillIn(ptnLoopRef, name.substr(0, dot), name.substr(dot + 1));
      for (std::size_t k = text.find(kOpening); k != std::string::npos;
           k = text.find(kOpening, k + 1)) {
        RegMatch match;
        const std::string_view from = std::string_view(text).substr(k);
        const bool matches = regSearch(pattern, from, false, false, match) && match.start[0] == 0;
        const std::size_t length = loopReferenceAt(text, k, name);
        SCOPED_TRACE(utf8(fnEuc2Sjis(std::string(from.substr(0, 40)))));
        EXPECT_EQ(length, matches ? static_cast<std::size_t>(match.end[0]) : 0u);
        found += length > 0 ? 1 : 0;
      }
    }
  }
  EXPECT_GT(found, 0u);
}

}  // namespace
}  // namespace tesvindo::test
