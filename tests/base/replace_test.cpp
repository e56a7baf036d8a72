#include "base/replace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;

TEST(ReplaceAll, ReplacesLeftToRightOnCharacterBoundaries) {
  struct Case {
    std::string text, pattern, replacement, expected;
  };
  const std::string hyo = sj(u8"表");  // 0x95 0x5C
  const std::string so = sj(u8"ソ");   // 0x83 0x5C
  const Case cases[] = {
      {"aaa", "aa", "b", "ba"},
      {"abcabc", "", "x", "abcabc"},  // an empty pattern never matches
      {"", "a", "b", ""},
      {"aXa", "a", "aa", "aaXaa"},  // inserted text is not searched again
      {"Aa", "a", "b", "Ab"},       // case matters
      {"%1%/%1%", "%1%", "dir", "dir/dir"},
      {hyo, "\\", "/", hyo},
      {"a\\" + hyo + "\\b", "\\", "/", "a/" + hyo + "/b"},
      {hyo + so + "]", "\\", "Y", hyo + so + "]"},
      {"[" + sj(u8"ゼ") + "[", "[", "(", "(" + sj(u8"ゼ") + "("},  // ゼ is 0x83 0x5B
      // The candidate at the trail byte is skipped; the search goes on from the
      // byte after it and finds the overlapping one that starts on a boundary.
      {"\x81\\\\\\", "\\\\", "#", "\x81\\#"},
      // A double-byte pattern matches whole characters only.
      {"\x81\x95\\" + hyo, hyo, "H", "\x81\x95\\H"},
      {std::string("\x81\0\\", 3), std::string("\\"), "/", std::string("\x81\0/", 3)},
      // After a replacement the classification restarts at the remaining text, so
      // a pattern ending in a lead byte leaves the next byte to begin afresh.
      {"\x81\x81\\", "\x81", "", "\\"},
      {"\x95\\\\", "\x95", "A", "A\\\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.text) + " / " + hex(c.pattern) + " -> " + hex(c.replacement));
    EXPECT_EQ(hex(replaceAll(c.text, c.pattern, c.replacement)), hex(c.expected));
  }
}

// The replace-all as the rule states it, classifying every candidate from the start
// of the remaining text; `replacedAt`, when given, receives the offset in `text` of
// every occurrence replaced.
std::string replaceAllByRule(std::string_view text, std::string_view pattern,
                             std::string_view replacement,
                             std::vector<std::size_t>* replacedAt = nullptr) {
  if (pattern.empty()) return std::string(text);
  std::string out;
  std::string_view rest = text;
  for (std::size_t at = 0; at + pattern.size() <= rest.size();) {
    if (rest.substr(at, pattern.size()) == pattern && isCharBoundary(rest, at)) {
      if (replacedAt != nullptr) replacedAt->push_back(text.size() - rest.size() + at);
      out.append(rest.substr(0, at));
      out.append(replacement);
      rest.remove_prefix(at + pattern.size());
      at = 0;
    } else {
      ++at;
    }
  }
  out.append(rest);
  return out;
}

TEST(ReplaceAll, AgreesWithTheRuleOnRandomTexts) {
  const char alphabet[] = {'a', '\\', '\x81', '\x95', '\xE0', '\0', '\r'};
  std::mt19937 random(20240611);
  auto pick = [&](std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[random() % sizeof alphabet];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string text = pick(random() % 24);
    const std::string pattern = pick(1 + random() % 3);
    const std::string replacement = pick(random() % 3);
    std::vector<std::size_t> expectedAt, at;
    ASSERT_EQ(hex(replaceAll(text, pattern, replacement)),
              hex(replaceAllByRule(text, pattern, replacement, &expectedAt)))
        << hex(text) << " / " << hex(pattern) << " -> " << hex(replacement);
    // The offsets replaceAllWithin reports are those the rule replaced.
    std::string out;
    ASSERT_TRUE(replaceAllWithin(text, pattern, replacement, 1000, out, &at));
    ASSERT_EQ(at, expectedAt) << hex(text) << " / " << hex(pattern);
  }
}

TEST(ReplaceAllWithin, GivesUpOnlyWhenTheResultOutgrowsTheBound) {
  std::string out;
  EXPECT_TRUE(replaceAllWithin("a-a", "a", "bb", 5, out));
  EXPECT_EQ(out, "bb-bb");
  EXPECT_FALSE(replaceAllWithin("a-a", "a", "bb", 4, out));
  EXPECT_FALSE(replaceAllWithin("a-a-", "a", "b", 3, out));  // the tail counts too
  EXPECT_TRUE(replaceAllWithin("", "a", "b", 0, out));
  EXPECT_EQ(out, "");
}

// The offsets it reports are those of the occurrences replaced, and only those.
TEST(ReplaceAllWithin, ReportsWhereItReplaced) {
  std::vector<std::size_t> at = {99};
  std::string out;
  ASSERT_TRUE(replaceAllWithin("\x81\\\\\\a\\\\", "\\\\", "#", 100, out, &at));
  EXPECT_EQ(at, (std::vector<std::size_t>{2, 5}));  // 1 is a trail byte; the list was cleared
  ASSERT_TRUE(replaceAllWithin("aaa", "aa", "b", 100, out, &at));
  EXPECT_EQ(at, (std::vector<std::size_t>{0}));  // none overlapping the last replaced
}

}  // namespace
}  // namespace tesvindo
