// The Windows console: the lamp bar's escape sequences go only where the console
// interprets them, and the output code page the program set is given back.

#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "base/platform.h"

namespace tesvindo::platform {
namespace {

// A console of the test's own, its screen buffer open as a stream.
class OwnConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    ::FreeConsole();
    if (!::AllocConsole()) GTEST_SKIP() << "no console can be made here";
    // Read access too: the console's mode is read through the handle.
    const HANDLE screen =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    const int fd = screen == INVALID_HANDLE_VALUE
                       ? -1
                       : ::_open_osfhandle(reinterpret_cast<intptr_t>(screen), 0);
    if (fd >= 0) screen_ = ::_fdopen(fd, "w");
    if (screen_ == nullptr) GTEST_SKIP() << "the console's screen cannot be opened";
    // Wine's console without a display answers no mode and keeps code page 0.
    DWORD mode = 0;
    if (!::GetConsoleMode(handle(), &mode)) GTEST_SKIP() << "this console tells no mode";
  }
  void TearDown() override {
    if (screen_ != nullptr) std::fclose(screen_);
    ::FreeConsole();
  }
  HANDLE handle() const { return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(screen_))); }

  std::FILE* screen_ = nullptr;
};

// Escapes show only while the console's virtual terminal processing is on, whichever
// way the console answers the request to turn it on.
TEST_F(OwnConsole, EscapesOnlyWhileTheConsoleInterpretsThem) {
  DWORD mode = 0;
  ::GetConsoleMode(handle(), &mode);
  ::SetConsoleMode(handle(), mode & ~DWORD{ENABLE_VIRTUAL_TERMINAL_PROCESSING});
  ASSERT_TRUE(::GetConsoleMode(handle(), &mode));
  EXPECT_EQ(showsEscapes(screen_), (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0);
  const bool on = ::SetConsoleMode(handle(), mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) &&
                  ::GetConsoleMode(handle(), &mode) &&
                  (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
  EXPECT_EQ(showsEscapes(screen_), on);
  EXPECT_TRUE(isTerminal(screen_));
}

// The code page prepareConsole set for UTF-8 is the shell's again after restoreConsole;
// a console that keeps its code page is left as it is.
TEST_F(OwnConsole, TheOutputCodePageIsGivenBack) {
  ::SetConsoleOutputCP(932);
  const UINT before = ::GetConsoleOutputCP();
  const ConsoleState state = prepareConsole();
  if (state.outputCodePage != 0) {
    EXPECT_EQ(state.outputCodePage, before);
    EXPECT_EQ(::GetConsoleOutputCP(), 65001u);
  }
  restoreConsole(state);
  EXPECT_EQ(::GetConsoleOutputCP(), before);
}

// A stream that is no console (the suite's output goes to a pipe or a file) gets no
// escapes.
TEST(Console, AStreamThatIsNoConsoleGetsNoEscapes) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(showsEscapes(file));
  EXPECT_FALSE(isTerminal(file));
  std::fclose(file);
}

}  // namespace
}  // namespace tesvindo::platform
