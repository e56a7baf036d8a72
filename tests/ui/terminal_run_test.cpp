// The program's run on the terminal: alerts and the exit status.

#include "ui/terminal/terminal_run.h"

#include <gtest/gtest.h>

#include "base/alert.h"
#include "support/sjis.h"

namespace tesvindo::test {
namespace {

TEST(TerminalRun, AlertsReachStderrAsUtf8) {
  testing::internal::CaptureStderr();
  terminalAlert(sj(u8"埋め込みテキスト\r\nがありません"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), u8s(u8"埋め込みテキスト\nがありません\n"));
}

TEST(TerminalRun, RefusedBatchEndsWithStatusTwoAndRestoresTheAlert) {
  FormModel form;
  testing::internal::CaptureStdout();
  EXPECT_EQ(runTerminal(form, {}), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            u8s(u8"アイコンに定義ファイルをドラッグして下さい。\n"));
  testing::internal::CaptureStderr();
  alert(sj(u8"表"));  // the default again: the bytes as they are
  EXPECT_EQ(testing::internal::GetCapturedStderr(), sj(u8"表") + "\n");
}

}  // namespace
}  // namespace tesvindo::test
