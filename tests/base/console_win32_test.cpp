// The Windows console: the lamp bar's escape sequences go only where the console
// interprets them, and the output code page the program set is given back. Each case
// makes a console of its own. Under Wine only a console with a window tells its mode and
// code page, and Wine makes one only on a display: CTest runs this program on a private
// X server with Wine's server started on it (support/wine_on_display.sh). Where the
// console answers nothing the cases fail; they never skip.

#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "base/platform.h"
#include "base/platform_win32.h"
#include "support/program.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::platform {
namespace {

constexpr DWORD kEscapes = ENABLE_VIRTUAL_TERMINAL_PROCESSING;

// True when the console, its virtual terminal processing on, shows an escape sequence
// as the text it is (Wine's does) rather than interpreting it. Tried on a screen buffer
// of its own, never shown.
bool showsEscapesAsText() {
  const HANDLE probe =
      ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  DWORD mode = 0;
  ::GetConsoleMode(probe, &mode);
  ::SetConsoleMode(probe, mode | kEscapes);
  DWORD count = 0;
  ::WriteConsoleA(probe, "\x1b[0m", 4, &count, nullptr);
  wchar_t first = 0;
  ::ReadConsoleOutputCharacterW(probe, &first, 1, COORD{0, 0}, &count);
  ::CloseHandle(probe);
  return count == 1 && first == L'\x1b';
}

// A console of the test's own, its screen buffer open as a stream.
class OwnConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    ::FreeConsole();
    ASSERT_TRUE(::AllocConsole()) << "no console can be made here";
    // Read access too: the console's mode is read through the handle.
    const HANDLE screen =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen, INVALID_HANDLE_VALUE) << "the console's screen cannot be opened";
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(screen), 0);
    if (fd >= 0) screen_ = ::_fdopen(fd, "w");
    ASSERT_NE(screen_, nullptr);
    DWORD mode = 0;
    ASSERT_TRUE(::GetConsoleMode(handle(), &mode))
        << "the console tells no mode: Wine's console does so only with a window, on a "
           "display that Wine's server was started with (as CTest runs this program)";
    // Room for every line the program writes.
    ::SetConsoleScreenBufferSize(handle(), COORD{200, 1000});
  }
  void TearDown() override {
    if (screen_ != nullptr) std::fclose(screen_);
    ::FreeConsole();
  }
  HANDLE handle() const { return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(screen_))); }

  // Turns the screen's virtual terminal processing on or off; true when the console
  // then tells that mode.
  bool setEscapes(bool on) const {
    DWORD mode = 0;
    ::GetConsoleMode(handle(), &mode);
    mode = on ? mode | kEscapes : mode & ~kEscapes;
    DWORD now = 0;
    return ::SetConsoleMode(handle(), mode) && ::GetConsoleMode(handle(), &now) && now == mode;
  }
  bool escapesOn() const {
    DWORD mode = 0;
    return ::GetConsoleMode(handle(), &mode) && (mode & kEscapes) != 0;
  }
  // Whether the console takes virtual terminal processing; it is left off.
  bool takesEscapes() const {
    const bool takes = setEscapes(true);
    EXPECT_TRUE(setEscapes(false));
    return takes;
  }

  // Blanks the whole screen and puts the cursor at its top left.
  void clearScreen() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(handle(), &info);
    DWORD count = 0;
    ::FillConsoleOutputCharacterW(handle(), L' ', DWORD(info.dwSize.X) * DWORD(info.dwSize.Y),
                                  COORD{0, 0}, &count);
    ::SetConsoleCursorPosition(handle(), COORD{0, 0});
  }

  // The screen's rows down to the cursor, in UTF-8, without their trailing blanks.
  std::string screenText() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ::GetConsoleScreenBufferInfo(handle(), &info);
    std::string text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
      std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
      DWORD count = 0;
      ::ReadConsoleOutputCharacterW(handle(), cells.data(), info.dwSize.X, COORD{0, row}, &count);
      cells.resize(cells.find_last_not_of(L' ') + 1);
      std::string line;
      fromWide(cells, kCodePageUtf8, line);
      text += line + "\n";
    }
    return text;
  }

  std::FILE* screen_ = nullptr;
};

// Escapes show only while the console's virtual terminal processing is on, whichever
// way the console answers the request to turn it on.
TEST_F(OwnConsole, EscapesOnlyWhileTheConsoleInterpretsThem) {
  ASSERT_TRUE(setEscapes(false));
  EXPECT_FALSE(showsEscapes(screen_));
  const bool on = setEscapes(true);
  EXPECT_EQ(showsEscapes(screen_), on);
  EXPECT_TRUE(isTerminal(screen_));
}

// prepareConsole turns the escapes on for stdout and for stderr, each where it is the
// console, as far as the console takes them.
TEST_F(OwnConsole, PrepareConsoleTurnsOnEscapesWhereTheConsoleTakesThem) {
  const bool takes = takesEscapes();
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    ASSERT_TRUE(setEscapes(false));
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
    // The other stream stays the test's own, which is no console.
    ::SetStdHandle(which, handle());
    const ConsoleState state = prepareConsole();
    ::SetStdHandle(STD_OUTPUT_HANDLE, out);
    ::SetStdHandle(STD_ERROR_HANDLE, err);
    restoreConsole(state);
    EXPECT_EQ(escapesOn(), takes) << (which == STD_OUTPUT_HANDLE ? "stdout" : "stderr");
    EXPECT_EQ(showsEscapes(screen_), takes);
  }
}

// The code page prepareConsole set for UTF-8 is the shell's again after restoreConsole;
// a console already on UTF-8 is left as it is.
TEST_F(OwnConsole, TheOutputCodePageIsGivenBack) {
  const struct {
    UINT shell;
    unsigned kept;  // the ConsoleState's code page
  } cases[] = {{kCodePage932, kCodePage932}, {437, 437}, {kCodePageUtf8, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(::SetConsoleOutputCP(c.shell)) << c.shell;
    const ConsoleState state = prepareConsole();
    EXPECT_EQ(state.outputCodePage, c.kept) << c.shell;
    EXPECT_EQ(::GetConsoleOutputCP(), kCodePageUtf8) << c.shell;
    restoreConsole(state);
    EXPECT_EQ(::GetConsoleOutputCP(), c.shell);
  }
}

// The program run from a command prompt on this console, its virtual terminal
// processing off before: the memo shows in UTF-8, a warning once (stdout and stderr
// are the same console), the lamp bar's escapes reach the console exactly when the
// program could turn that processing on (in colour unless NO_COLOR, none for TERM=dumb
// or --quiet), and the shell's code page is its own again when the program ends.
TEST_F(OwnConsole, TheProgramWritesItsLampBarAsTheConsolesModeSays) {
  const bool takes = takesEscapes();
  const bool asText = showsEscapesAsText();
  test::TempDir site;
  site.write("site.txt", test::sjLines({u8"{: begin-define-export(out.txt) :}",
                                        u8"{: inculde(top) :}", u8"{: end :}"}));
  const std::string warning = test::u8s(u8"{: inculde(top) :}（inculde ⇒ include）");
  const std::string litLamp = "\x1b[38;2;255;196;44m" + test::u8s(u8"●");
  // A lit lamp beside a dark one, in the bar without colours.
  const std::string plainLamps = test::u8s(u8"●○");
  // TERM as the suite's environment may have it set otherwise.
  const struct {
    const char* term;
    const char* noColor;
    const char* option;
    bool redraw, colour;
  } cases[] = {{"TERM=xterm", "NO_COLOR=", "", true, true},
               {"TERM=xterm", "NO_COLOR=1", "", true, false},
               {"TERM=dumb", "NO_COLOR=", "", false, false},
               {"TERM=xterm", "NO_COLOR=", "--quiet", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.noColor + " " + c.option);
    clearScreen();
    ASSERT_TRUE(setEscapes(false));
    ASSERT_TRUE(::SetConsoleOutputCP(kCodePage932));
    test::Spawn spawn;
    spawn.program = test::builtProgram();
    if (*c.option != '\0') spawn.arguments.push_back(c.option);
    spawn.arguments.push_back("site.txt");
    spawn.cwd = site.path();
    spawn.environment = {c.term, c.noColor};
    spawn.onConsole = true;
    ASSERT_EQ(test::runAndWait(spawn), 0);
    EXPECT_EQ(::GetConsoleOutputCP(), kCodePage932);
    EXPECT_EQ(escapesOn(), takes);

    const std::string shown = screenText();
    EXPECT_NE(shown.find(test::u8s(u8"定義ファイル: 1件、")), std::string::npos) << shown;
    const std::size_t first = shown.find(warning);
    EXPECT_NE(first, std::string::npos) << shown;
    EXPECT_EQ(shown.find(warning, first + 1), std::string::npos) << shown;
    // Escapes show as text on a console such as Wine's; one that interprets them, or
    // got none, shows no escape character.
    const bool redrawShown = takes && c.redraw && asText;
    const bool colourShown = redrawShown && c.colour;
    EXPECT_EQ(shown.find("\x1b[K") != std::string::npos, redrawShown) << shown;
    EXPECT_EQ(shown.find('\x1b') != std::string::npos, redrawShown) << shown;
    EXPECT_EQ(shown.find(litLamp) != std::string::npos, colourShown) << shown;
    EXPECT_EQ(shown.find(plainLamps) != std::string::npos, redrawShown && !colourShown) << shown;
  }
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
