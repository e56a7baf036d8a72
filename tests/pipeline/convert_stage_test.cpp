// The convert stage against its straightforward form (pipeline/reference/) on working
// texts around one conversion block: the stage writes a lone block's conversion in
// one pass, and must leave the same text and failure as the walk that searches from
// the start after every replace-all, also where that walk meets more than the block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/reference/stages.h"
#include "pipeline/stages.h"
#include "support/sjis.h"
#include "support/stage_run.h"

namespace tesvindo::test {
namespace {

const std::string kBegin = "{: begin-exec-convert(ja2xhtml) :}\r\n";
const std::string kEnd = "{: end-exec-convert :}\r\n";

std::string block(const std::string& body) { return kBegin + body + kEnd; }

struct Outcome {
  std::string text;
  StageResult result;
};

Outcome run(StageResult (*stage)(std::string&, const Run&), const std::string& text) {
  Outcome outcome{text, {}};
  StageRun stageRun("site.txt", text);
  outcome.result = stage(outcome.text, stageRun);
  return outcome;
}

Outcome run(StageResult (*stage)(std::string&), const std::string& text) {
  Outcome outcome{text, {}};
  outcome.result = stage(outcome.text);
  return outcome;
}

TEST(ConvertStage, SameAsTheWalkFromTheStart) {
  const std::string body = sjLines({u8"★題", u8"｜茶房〔さぼう〕と【リンク：a.html, A】◆ｶﾅ"});
  const std::string exportOpen = "{: begin-define-export(out/a.html) :}\r\n";
  const std::string exportEnd = "{: end-define-export :}\r\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no block", sjLines({u8"｜本文"})},
      {"one block", block(body)},
      {"one block in an export", exportOpen + block(body) + exportEnd + "tail\r\n"},
      {"one block, lines ended by LF and CR", "a\n" + block(body) + "b\rc"},
      {"two identical blocks", block(body) + "x\r\n" + block(body)},
      {"two blocks", block(body) + block(sjLines({u8"・項目"}))},
      {"a copy of the block in another export",
       exportOpen + block(body) + exportEnd + exportOpen + block(body) + exportEnd},
      {"a nested block, whose begin line the conversion writes again", block(kBegin + body + kEnd)},
      // The first line of the conversion completes "{:be" before the block.
      {"a begin line completed by the conversion",
       "{:be" + block("gin-exec-convert(ja2xhtml) :}\r\n" + body + "\r\n") + block(body)},
      {"a begin line completed by the conversion, with nothing to end it",
       "{:be" + block("gin-exec-convert(ja2xhtml) :}\r\n" + body)},
      // "{" is the trail byte of 0x81 0x7B: the replace-all never starts there.
      {"a block that starts inside a character", "\x81" + block(body)},
      {"an unknown conversion id", "{: begin-exec-convert(JA2XHTML) :}\r\n" + body + kEnd},
      {"a block without its end line", kBegin + body},
      {"a second begin line without its end line", block(body) + kBegin + body},
      {"an empty block", block("")},
      {"a block of blank lines", block("\r\n\r\n")},
      {"a long block", block([&] {
         std::string many;
         for (int k = 0; k < 5000; ++k) many += body;
         return many;
       }())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome stage = run(convertBlocks, c.text);
    const Outcome walk = run(reference::convertBlocks, c.text);
    EXPECT_EQ(stage.result, walk.result);
    EXPECT_EQ(stage.text, walk.text) << utf8(c.text.substr(0, 200));
  }
}

}  // namespace
}  // namespace tesvindo::test
