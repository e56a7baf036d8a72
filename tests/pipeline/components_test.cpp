// Components: include expansion and the removal of component definitions.

#include <vector>

#include "run_fixture.h"

namespace tesvindo::test {
namespace {

using Lines = std::vector<std::u8string>;

// One row: a definition that must run through, and the text left when the component definitions
// are gone and the includes are filled in.
struct IncludeCase {
  const char* name;
  Lines definition;
  Lines expected;  // the final text, as the log holds it
};

// In the nested case outer becomes "<i>", and the blank line between the definitions and A
// disappears too. The loop reference stays as written because includes are expanded after the loop
// stage has finished, so nothing replaces it any more. In Shift_JIS the second byte of ソ and 表 is
// 0x5C, the backslash, and that of ー is 0x5B, the opening bracket; a name put into a pattern byte
// by byte would change the pattern's meaning.
const IncludeCase kCases[] = {
    {"line form adds the directive's indentation",
     {u8"A", u8"\t{: include(c) :}", u8"B", u8"{: begin-define-component(c) :}", u8"  x", u8"  y",
      u8"{: end :}"},
     {u8"A", u8"\t  x", u8"\t  y", u8"B"}},
    {"inline between text, defined after use",
     {u8"A", u8"前{: include(c) :}後", u8"{: begin-define-component(c) :}", u8"中", u8"{: end :}"},
     {u8"A", u8"前中後"}},
    {"a component including another",
     {u8"{: begin-define-component(outer) :}", u8"<{: include(inner) :}>", u8"{: end :}",
      u8"{: begin-define-component(inner) :}", u8"i", u8"{: end :}", u8"", u8"A",
      u8"{: include(outer) :}"},
     {u8"A", u8"<i>"}},
    {"a loop reference a component brings into a loop body stays",
     {u8"{: begin-define-table(t) :}", u8"c", u8"1", u8"{: end :}",
      u8"{: begin-define-component(r) :}", u8"{: loop(t.c) :}", u8"{: end :}", u8"A",
      u8"{: begin-exec-loop(t) :}", u8"{: include(r) :}", u8"{: end :}"},
     {u8"A", u8"{: loop(t.c) :}"}},
    {"names whose trail bytes are pattern characters",
     {u8"A", u8"{: include(ソース表示) :}", u8"{: begin-define-component(ソース表示) :}", u8"s",
      u8"{: end :}"},
     {u8"A", u8"s"}},
};

class IncludeCases : public PipelineRun, public ::testing::WithParamInterface<IncludeCase> {};

TEST_P(IncludeCases, ExpandsToTheExpectedText) {
  const IncludeCase& c = GetParam();
  // ASSERT leaves the test here on failure: a run that stops early does not leave the final text
  // in the log, and the comparison below would only add a second, misleading error.
  ASSERT_TRUE(run(c.definition)) << memo();
  EXPECT_EQ(output("tesvindo.log"), utf8(sjLines(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Includes, IncludeCases, ::testing::ValuesIn(kCases),
                         CaseName());

// Memo up to the running include stage, after load, import, check and loop have succeeded. The
// failure tests append their message to it and compare the whole memo, so nothing may follow the
// failure.
const std::string kIncluding = u8s(
    u8"ロード処理の実行中 ．．．成功\r\nインポート処理の実行中 ．．．成功\r\n"
    u8"チェック処理の実行中 ．．．成功\r\nループ処理の実行中 ．．．成功\r\n"
    u8"インクルード処理の実行中 ．．．");

TEST_F(PipelineRun, MissingComponentFailsNamingIt) {
  EXPECT_FALSE(run({u8"A", u8"{: include(部品) :}"}));
  // The message gives the bare component name as written in the directive, since a component has
  // no path to show.
  EXPECT_EQ(memo(), kIncluding + u8s(u8"失敗\r\n以下のコンポーネントが見つかりません。\r\n部品\r\n"));
  EXPECT_EQ(lit(), 6);
}

struct CycleCase {
  const char* name;
  Lines definition;
  // Name of the component whose inclusion closes the cycle, which is the one the memo must show.
  const char8_t* closing;
};

// In the second case the text includes a, a includes b, and b includes a again, so a is named and
// not b. The other two cases have no include outside the definition: a cycle fails the run even
// when nothing uses the component.
const CycleCase kCycles[] = {
    {"self", {u8"{: begin-define-component(a) :}", u8"x{: include(a) :}", u8"{: end :}"}, u8"a"},
    {"two components",
     {u8"A", u8"  {: include(a) :}", u8"{: begin-define-component(a) :}", u8"  {: include(b) :}",
      u8"{: end :}", u8"{: begin-define-component(b) :}", u8"{: include(a) :}", u8"{: end :}"},
     u8"a"},
    {"body is the directive itself",
     {u8"{: begin-define-component(a) :}", u8"{: include(a) :}", u8"{: end :}"}, u8"a"},
};

class IncludeCycles : public PipelineRun, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(IncludeCycles, FailNamingTheComponent) {
  const CycleCase& c = GetParam();
  EXPECT_FALSE(run(c.definition));
  // The whole memo is compared, so the component that closes the cycle must be the only one named.
  EXPECT_EQ(memo(), kIncluding + u8s(u8"失敗\r\n以下のコンポーネントが循環しています。\r\n") +
                        u8s(c.closing) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Includes, IncludeCycles, ::testing::ValuesIn(kCycles),
                         CaseName());

}  // namespace
}  // namespace tesvindo::test
