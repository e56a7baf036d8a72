// The structure check: begin and end lines must pair up, kinds must agree.

#include <vector>

#include "run_fixture.h"

namespace tesvindo::test {
namespace {

using Lines = std::vector<std::u8string>;

// The memo gathers one report per stage, so this text is what stands there once load and import
// have succeeded and the check is still running. The tests append the check's own outcome to it.
const std::string kChecking = u8s(
    u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
    u8"チェック処理の実行中 ．．．");

// One row of the table: the definition text to run and the outcome the check must report for it.
struct CheckCase {
  const char* name;
  Lines definition;
  const char8_t* failure;  // the memo after "チェック処理の実行中 ．．．", or null when it passes
};

const CheckCase kCases[] = {
    {"innermost open begin line is named",
     {u8"a", u8"b", u8"{: begin-exec-loop(t) :}", u8"c", u8"  {: begin-exec-loop(u) :}", u8"d",
      u8"  {: end-exec-loop :}", u8"e"},
     u8"失敗\r\n以下のbeginに対応するendがありません。\r\nログファイルの3行目 > {: begin-exec-loop(t) :}\r\n"},
    {"end line of another kind names the open begin line",
     {u8"{: begin-define-table(t) :}", u8"x", u8"{: begin-exec-loop(t) :}", u8"y",
      u8"{: end-define-table :}", u8"{: end :}"},
     u8"失敗\r\n以下のbeginに対応するendがありません。\r\nログファイルの3行目 > {: begin-exec-loop(t) :}\r\n"},
    {"end line without begin",
     {u8"{: end :}", u8"x"},
     u8"失敗\r\n以下のendに対応するbeginがありません。\r\nログファイルの1行目 > {: end :}\r\n"},
    {"upper-case begin line with a kinded end line",
     {u8"{: BEGIN-EXEC-LOOP(t) :}", u8"x", u8"{: end-exec-loop :}"},
     u8"失敗\r\n以下のbeginに対応するendがありません。\r\nログファイルの1行目 > {: BEGIN-EXEC-LOOP(t) :}\r\n"},
    {"upper-case begin line closed by an end line without kind", 
     {u8"{: begin-define-table(t) :}", u8"x", u8"{: END :}", u8"{: BEGIN-DEFINE-TABLE(u) :}",
      u8"y", u8"{: end :}"},
     nullptr},
    {"begin directive with text after it is no begin line",
     {u8"{: begin-exec-loop(t) :} tail", u8"x"},
     nullptr},
    {"text before the directive still makes a begin line",
     {u8"head {: begin-define-table(t) :}", u8"x"},
     u8"失敗\r\n以下のbeginに対応するendがありません。\r\nログファイルの1行目 > head {: begin-define-table(t) :}\r\n"},
};

class CheckCases : public PipelineRun, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckCases, ReportsTheOffendingLine) {
  const CheckCase& c = GetParam();
  const bool passed = run(c.definition);
  if (c.failure == nullptr) {
    EXPECT_TRUE(passed) << memo();
    // A passing run goes on to the later stages and their reports follow, so only the start of the
    // memo is compared. The 6 is the size of 成功 in UTF-8, two characters of three bytes.
    EXPECT_EQ(memo().substr(0, kChecking.size() + 6), kChecking + u8s(u8"成功"));
  } else {
    EXPECT_FALSE(passed);
    EXPECT_EQ(memo(), kChecking + u8s(c.failure));
    EXPECT_EQ(lit(), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Check, CheckCases, ::testing::ValuesIn(kCases), CaseName());

TEST_F(PipelineRun, LineNumbersCountTheImportedText) {
  file("part.txt", {u8"p1", u8"{: end-exec-loop :}"});
  EXPECT_FALSE(run({u8"a", u8"b", u8"{: import(part.txt) :}"}));
  EXPECT_EQ(memo(), kChecking + u8s(u8"失敗\r\n以下のendに対応するbeginがありません。\r\n"
                                    u8"ログファイルの4行目 > {: end-exec-loop :}\r\n"));
  // The log is there although the run failed, and it holds the imported text, so the line number
  // in the message can be looked up in it.
  EXPECT_EQ(output("tesvindo.log"), utf8(sjLines({u8"a", u8"b", u8"p1", u8"{: end-exec-loop :}"})));
}

}  // namespace
}  // namespace tesvindo::test
