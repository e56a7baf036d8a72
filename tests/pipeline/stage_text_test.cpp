// The working text of the block stages against a plain string: every replacement it
// makes, in the front alone when its index of openings shows the found text occurs
// nowhere else, must leave the text the literal replace-all leaves.

#include "pipeline/fast/stage_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/replace.h"
#include "pipeline/directive_syntax.h"
#include "support/sjis.h"

namespace tesvindo::test {
namespace {

// Directives, their pieces, line breaks, a "{" that is a trail byte (0x81 0x7B) and
// text that repeats, so that found texts often occur more than once.
const std::vector<std::string> kPieces = {"{: include(a) :}",
                                          "{: include(b) :}\r\n",
                                          "{: import(a) :}",
                                          "{:",
                                          ":}",
                                          "{",
                                          "x",
                                          "\r\n",
                                          "\n",
                                          " ",
                                          "\t",
                                          "\x81{",
                                          "\x81{:",
                                          "a) :}",
                                          "(a",
                                          "{: inc"};

std::string randomText(std::mt19937& random, int pieces) {
  std::string text;
  for (int k = 0; k < pieces; ++k) text += kPieces[random() % kPieces.size()];
  return text;
}

TEST(StageText, ReplacementsLeaveWhatTheLiteralReplaceAllLeaves) {
  std::mt19937 random(20261215);
  int alone = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string plain = randomText(random, 4 + static_cast<int>(random() % 30));
    StageText working(plain);
    ExpansionBudget budget;
    for (int step = 0; step < 12; ++step) {
      // The first opening of the rest, or one after it: a stage passes over directives
      // of another form, which stay in the front.
      std::size_t opening = working.rest().find(kOpening);
      for (int skip = static_cast<int>(random() % 3); skip > 0 && opening != std::string::npos;
           --skip) {
        const std::size_t next = working.rest().find(kOpening, opening + 1);
        if (next != std::string_view::npos) opening = next;
      }
      if (opening == std::string_view::npos) {
        working.reopenAll();
        continue;
      }
      working.advance(opening);
      // The found text runs through the directive's closing, and maybe a little on.
      const std::string_view rest = working.rest();
      const std::size_t closing = rest.find(kClosing);
      const std::size_t length =
          std::min(rest.size(),
                   (closing == std::string_view::npos ? rest.size() : closing + 2) + random() % 4);
      const std::string found(rest.substr(0, length));
      const std::string replacement = randomText(random, static_cast<int>(random() % 3));
      if (replacement == found) continue;
      const std::string before = std::string(working.whole());
      const std::size_t frontBefore = working.front().size();
      SCOPED_TRACE("round " + std::to_string(round) + ": [" + before + "] at " +
                   std::to_string(frontBefore) + " replacing [" + found + "] by [" + replacement +
                   "]");
      const StageResult failure = working.replaceFront(found, replacement, budget);
      if (failure) {
        ASSERT_EQ(std::string(working.whole()), before);
        break;
      }
      plain = replaceAll(plain, found, replacement);
      ASSERT_EQ(std::string(working.whole()), plain);
      // The front stays where it was only when the front path was taken or no
      // occurrence started in it.
      alone += working.front().size() == frontBefore ? 1 : 0;
      switch (random() % 3) {
        case 0:
          working.reopenBeginLine();
          break;
        case 1:
          working.reopenDirective("include", random() % 2 == 0);
          break;
        default:
          working.reopenAll();
      }
    }
  }
  // The front path was taken, not only the replace-all over the whole text.
  EXPECT_GT(alone, 1000);
}

}  // namespace
}  // namespace tesvindo::test
