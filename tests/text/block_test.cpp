/*
 * Pins down what fnRegBlock returns for a block between a begin and an end directive: a status
 * plus the argument, the whole block and its body. Status 1 is a closed block, 0 no begin line,
 * and -1 a begin line whose nesting never balances. Most cases go through search(), which packs
 * status and outputs into one BlockResult, so a single comparison covers all four.
 */
#include "text/block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/regexp.h"

namespace tesvindo {
namespace {

// The directive patterns of the definition language that the block search runs with.
constexpr std::string_view kBeginExecLoop =
    R"(([\t ]*\{:\W*?begin\-exec\-loop\((.+?)\)\W*?:}\s*\n))";
// Group 1 is the directive line with its indentation and group 2 the kind; unlike in
// kBeginExecLoop, the argument is matched but not captured.
constexpr std::string_view kAnyBegin =
    R"(([\t ]*\{:\W*?begin(\-exec\-loop|\-exec\-convert|\-define\-export|\-define\-table|\-define\-component)\(.+?\)\W*?:}\s*\n))";
// The empty last alternative accepts a plain "{: end :}". The closing \s*\n demands a line break
// and also takes in blank lines that follow.
constexpr std::string_view kAnyEnd =
    R"(([\t ]*\{:\W*?end(\-exec\-loop|\-exec\-convert|\-define\-export|\-define\-table|\-define\-component|)\W*?:}\s*\n))";

// Lines joined with CR LF after each.
std::string lines(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& l : list) out += l + "\r\n";
  return out;
}

struct BlockResult {
  int status;
  std::string argument;
  std::string whole;
  std::string body;
  bool operator==(const BlockResult&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlockResult; a failed comparison then shows the fields as text.
void PrintTo(const BlockResult& r, std::ostream* os) {
  *os << "{" << r.status << ", \"" << r.argument << "\", \"" << r.whole << "\", \"" << r.body
      << "\"}";
}

// Runs the search with outputs that hold stale text, so that overwriting shows.
BlockResult search(const std::string& text, std::string_view begin = kBeginExecLoop,
                   std::string_view anyBegin = kAnyBegin, std::string_view anyEnd = kAnyEnd) {
  BlockResult r{0, "stale", "stale", "stale"};
  r.status = fnRegBlock(begin, anyBegin, anyEnd, text, r.argument, r.whole, r.body);
  return r;
}

TEST(RegBlock, NestedBlocksBalance) {
  // The first end line closes t2, and only the plain end closes t1. The whole therefore runs from
  // the t1 line through "{: end :}", leaving out A and B, and the body is the same text without
  // its first and last line.
  const std::string text =
      lines({"A", "{: begin-exec-loop(t1) :}", "X", "{: begin-exec-loop(t2) :}", "Y",
             "{: end-exec-loop :}", "Z", "{: end :}", "B"});
  EXPECT_EQ(
      search(text),
      (BlockResult{1, "t1",
                   lines({"{: begin-exec-loop(t1) :}", "X", "{: begin-exec-loop(t2) :}", "Y",
                          "{: end-exec-loop :}", "Z", "{: end :}"}),
                   lines({"X", "{: begin-exec-loop(t2) :}", "Y", "{: end-exec-loop :}", "Z"})}));
}

TEST(RegBlock, ClosedBlocks) {
  struct Case {
    std::string text;
    BlockResult expected;
  };
  const std::string begin = "{: begin-exec-loop(t) :}\r\n";
  const std::vector<Case> cases = {
      // Kinds are not compared; an end line without kind closes too.
      {lines({"{: begin-exec-loop(t) :}", "x", "{: end-define-table :}"}),
       {1, "t", lines({"{: begin-exec-loop(t) :}", "x", "{: end-define-table :}"}), "x\r\n"}},
      {lines({"{: begin-exec-loop(t) :}", "x", "{: end :}"}),
       {1, "t", lines({"{: begin-exec-loop(t) :}", "x", "{: end :}"}), "x\r\n"}},
      {lines({"{: Begin-Exec-Loop(t) :}", "x", "{: END :}"}),
       {1, "t", lines({"{: Begin-Exec-Loop(t) :}", "x", "{: END :}"}), "x\r\n"}},
      // Blank lines after a directive belong to it, the next line's indentation does not.
      {lines({"{: begin-exec-loop(t) :}", "x", "{: end :}", "", "  y"}),
       {1, "t", lines({"{: begin-exec-loop(t) :}", "x", "{: end :}", ""}), "x\r\n"}},
      {lines({"A", "  {: begin-exec-loop(t) :}", "x", "{: end :}"}),
       {1, "t", lines({"  {: begin-exec-loop(t) :}", "x", "{: end :}"}), "x\r\n"}},
      // Only the first of two blocks.
      {lines({"{: begin-exec-loop(t1) :}", "a", "{: end :}", "{: begin-exec-loop(t2) :}", "b",
              "{: end :}"}),
       {1, "t1", lines({"{: begin-exec-loop(t1) :}", "a", "{: end :}"}), "a\r\n"}},
      {lines({"{: begin-exec-loop(t) :}", "{: end :}"}),
       {1, "t", lines({"{: begin-exec-loop(t) :}", "{: end :}"}), ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(search(c.text), c.expected);
  }
}

TEST(RegBlock, NoBeginLineEmptiesTheOutputs) {
  // begin-exec-convert matches kAnyBegin but not kBeginExecLoop, so no block starts here: the
  // begin pattern alone decides that.
  EXPECT_EQ(search(lines({"{: begin-exec-convert(ja2xhtml) :}", "x", "{: end :}"})),
            (BlockResult{0, "", "", ""}));
  EXPECT_EQ(search(""), (BlockResult{0, "", "", ""}));
}

TEST(RegBlock, BrokenNestingKeepsWhatWasConsumed) {
  struct Case {
    std::string text;
    BlockResult expected;
  };
  // In the last case the only end line closes the table u, so t stays open. The whole then reaches
  // through that end line, and the body is the same text without the begin line of t.
  const std::vector<Case> cases = {
      {lines({"{: begin-exec-loop(t) :}"}), {-1, "t", "{: begin-exec-loop(t) :}\r\n", ""}},
      // An end line without a line break after it is no end line.
      {"{: begin-exec-loop(t) :}\r\nx\r\n{: end :}", {-1, "t", "{: begin-exec-loop(t) :}\r\n", ""}},
      {lines({"{: begin-exec-loop(t) :}", "{: begin-define-table(u) :}", "x", "{: end :}"}),
       {-1, "t",
        lines({"{: begin-exec-loop(t) :}", "{: begin-define-table(u) :}", "x", "{: end :}"}),
        lines({"{: begin-define-table(u) :}", "x", "{: end :}"})}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(search(c.text), c.expected);
  }
}

// After "B" both the nested begin "(x)" and the end "(xy)" match at offset 1, so neither comes
// first. The argument is empty because "(B)" has no second group.
TEST(RegBlock, BeginAndEndAtTheSameOffsetIsBroken) {
  EXPECT_EQ(search("Bxy", "(B)", "(x)", "(xy)"), (BlockResult{-1, "", "B", ""}));
}

// Here "(a*)" matches the empty string at offset 1, ahead of the "E" at offset 2.
TEST(RegBlock, NestedBeginLineThatTakesNoBytesIsBroken) {
  // Such a line would be found at the same place forever.
  EXPECT_EQ(search("BxE", "(B)", "(a*)", "(E)"), (BlockResult{-1, "", "B", ""}));
}

TEST(RegBlock, PatternErrorPassesWithEmptyOutputs) {
  // Calls fnRegBlock directly, since the exception would keep search() from returning the outputs
  // to look at.
  std::string argument = "stale", whole = "stale", body = "stale";
  // The byte 0x5B is "[" in ASCII; read as one, it opens a character class that nothing closes.
  EXPECT_THROW(fnRegBlock("(\x81\x5B)", kAnyBegin, kAnyEnd, "x", argument, whole, body), ERegExpr);
  EXPECT_EQ(argument + whole + body, "");
}

TEST(RegBlock, DeepNesting) {
  const int depth = 500;
  std::string inner;
  for (int i = 0; i < depth; ++i) inner += "{: begin-define-component(c) :}\r\n";
  inner += "x\r\n";
  for (int i = 0; i < depth; ++i) inner += "{: end-define-component :}\r\n";
  const std::string text = lines({"{: begin-exec-loop(t) :}"}) + inner + lines({"{: end :}", "y"});
  const BlockResult r = search(text);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.body, inner);
  // The last line "y" with its CR LF takes 3 bytes; everything before it belongs to the block.
  EXPECT_EQ(r.whole, text.substr(0, text.size() - 3));
}

}  // namespace
}  // namespace tesvindo
