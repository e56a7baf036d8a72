// The program as a user runs it from a shell: options, paths relative to the current
// directory, refusals that name each bad argument, output streams, the list of
// written files, and the log's fallback when the program's directory is read-only.

#include "support/program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>

#include "support/memo.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"
#include "ui/command_line.h"

namespace tesvindo::test {
namespace {

namespace fs = std::filesystem;

// The terminal's lines for a file that ran through every stage.
std::string completedMemo(const std::string& path) {
  // path is the definition file as the memo shows it. Lines end in a bare newline here, unlike the
  // CR LF of the form's memo, and the time is N, so the output has to pass through withoutSeconds
  // before it is compared. The list of written files comes after this text and is left to the
  // callers.
  return u8s(u8"開始「") + path +
         u8s(u8"」\nロード処理の実行中 ．．．成功\nインポート処理の実行中 ．．．成功\n"
             u8"チェック処理の実行中 ．．．成功\nループ処理の実行中 ．．．成功\n"
             u8"インクルード処理の実行中 ．．．成功\nコンバート処理の実行中 ．．．成功\n"
             u8"エクスポート処理の実行中 ．．．成功\n完了しました。\n"
             u8"以上の処理に要した時間はN秒です。\n\n");
}

// "書き出し: N件、変更なし: N件、警告: N件", as the terminal counts a file or a batch.
std::string counts(int written, int unchanged, int warnings) {
  return u8s(u8"書き出し: ") + std::to_string(written) + u8s(u8"件、変更なし: ") +
         std::to_string(unchanged) + u8s(u8"件、警告: ") + std::to_string(warnings) + u8s(u8"件");
}

// The terminal's line after each file, then the empty line that ends the file.
std::string fileCounts(int written, int unchanged, int warnings) {
  return counts(written, unchanged, warnings) + "\n\n";
}

// The log of the built program, beside it.
std::string builtLog() {
  return pathBytes(fs::canonical(fsPath(builtProgram())).parent_path()) + "/tesvindo.log";
}

// The terminal's closing line of a batch, its seconds as "N" (withoutSeconds).
std::string closingLine(int files, int written, int unchanged, int warnings, int failed,
                        const std::string& log = builtLog()) {
  return u8s(u8"定義ファイル: ") + std::to_string(files) + u8s(u8"件、") +
         counts(written, unchanged, warnings) + u8s(u8"、失敗: ") + std::to_string(failed) +
         u8s(u8"件、所要時間: N秒、ログファイル: ") + log + "\n";
}

// The directory as the program sees it from inside (getcwd gives the real path).
std::string realDir(const std::string& dir) { return currentDirectoryAsSeen(dir); }

// Sets just the middle field, which makes the run meet permission bits as an ordinary user would.
// The first field takes environment settings and the last the path of another program to run, as
// the log test uses them.
const ProgramOptions kAsUser{{}, true, {}};

// The directory sub does not exist in the tests that use this, so the second export has to create
// it.
const std::string kTwoExports =
    sjLines({u8"{: begin-define-export(a.txt) :}", u8"A", u8"{: end :}",
             u8"{: begin-define-export(sub/b.txt) :}", u8"B", u8"{: end :}"});

TEST(Program, HelpVersionAndUnknownOptions) {
  TempDir dir;
  for (const char* help : {"--help", "-h"}) {
    SCOPED_TRACE(help);
    const ProgramRun run = runProgram({"missing.txt", help}, dir.path());
    EXPECT_EQ(run.status, 0);
    const std::string head =
        u8s(u8"使い方: tesvindo [オプション] [--] 定義ファイル...\n"
            u8"Usage:  tesvindo [OPTION]... [--] DEFINITION-FILE...\n");
    EXPECT_EQ(run.out.substr(0, head.size()), head);
    for (const char* part : {"{: begin-exec-loop(TABLE as ALIAS) :}", "--version", "  2  "}) {
      EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
    // The environment of the system the program runs on, and none of the other's.
#ifdef _WIN32
    const std::vector<std::string> named = {"%LOCALAPPDATA%"},
                                   unnamed = {"DISPLAY", "XDG_CACHE_HOME"};
#else
    const std::vector<std::string> named = {"DISPLAY", "XDG_CACHE_HOME"},
                                   unnamed = {"LOCALAPPDATA"};
#endif
    for (const std::string& part : named) EXPECT_NE(run.out.find(part), std::string::npos) << part;
    for (const std::string& part : unnamed)
      EXPECT_EQ(run.out.find(part), std::string::npos) << part;
    EXPECT_EQ(run.err, "");
  }

  const ProgramRun version = runProgram({"--version"}, dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("tesvindo [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;

  const ProgramRun unknown = runProgram({"--frob", "site.txt"}, dir.path());
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "tesvindo: unknown option '--frob' (see tesvindo --help)\n");
}

TEST(Program, RelativePathsResolveAgainstTheCurrentDirectoryAndTheBatchEndsWithItsCounts) {
  TempDir dir;
  dir.write("site/site.txt", kTwoExports);
  const std::string site = realDir(dir.path() + "site");
  const ProgramRun run = runProgram({"site.txt"}, site);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(withoutSeconds(run.out),
            completedMemo(site + "site.txt") + fileCounts(2, 0, 0) + closingLine(1, 2, 0, 0, 0));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(dir.read("site/a.txt"), "A\r\n");
  EXPECT_EQ(dir.read("site/sub/b.txt"), "B\r\n");
}

// How much the terminal tells: by default the memo and, after each file, its counts of
// pages written, left unchanged and warnings; -v also lists every file written; -q only
// the warnings and failures, each after its file's start line. The closing line counts
// the batch and names the log; the last of -v and -q counts; stderr is the same at each.
TEST(Program, EachVerbosityTellsTheBatchItsOwnWay) {
  const std::string site =
      sjLines({u8"{: begin-define-export(a.txt) :}", u8"A", u8"{: end :}",
               u8"{: begin-define-export(sub/b.txt) :}", u8"{: inculde(top) :}", u8"{: end :}"});
  const std::string broken = sjLines({u8"{: import(none.txt) :}"});
  const auto expected = [](const std::string& cwd, Verbosity verbosity) {
    const std::string warning =
        u8s(u8"警告 site.txtの5行目 > {: inculde(top) :}（inculde ⇒ include）（1か所）\n");
    const std::string importFailed =
        u8s(u8"インポート処理の実行中 ．．．失敗\n以下のインポートファイルが読み込めません。\n") +
        cwd + "none.txt\n";
    const std::string closing = closingLine(2, 1, 1, 1, 1);
    if (verbosity == Verbosity::Quiet) {
      return u8s(u8"開始「") + cwd + u8s(u8"site.txt」\n") + warning + u8s(u8"開始「") + cwd +
             u8s(u8"broken.txt」\n") + importFailed + closing;
    }
    const std::string memo = completedMemo(cwd + "site.txt");
    const std::size_t elapsed = memo.find(u8s(u8"以上の処理"));
    const std::string listed =
        verbosity == Verbosity::Verbose ? u8s(u8"書き出し: ") + cwd + "sub/b.txt\n" : "";
    return memo.substr(0, elapsed) + warning + memo.substr(elapsed) + listed + fileCounts(1, 1, 1) +
           u8s(u8"開始「") + cwd + u8s(u8"broken.txt」\nロード処理の実行中 ．．．成功\n") +
           importFailed + u8s(u8"以上の処理に要した時間はN秒です。\n\n") + fileCounts(0, 0, 0) +
           u8s(u8"2件中1件が失敗しました。\n") + closing;
  };
  const struct {
    std::vector<std::string> options;
    Verbosity verbosity;
  } cases[] = {
      {{}, Verbosity::Normal},
      {{"-v"}, Verbosity::Verbose},
      {{"--verbose"}, Verbosity::Verbose},
      {{"-q"}, Verbosity::Quiet},
      {{"--quiet"}, Verbosity::Quiet},
      {{"-v", "-q"}, Verbosity::Quiet},
      {{"--quiet", "--verbose"}, Verbosity::Verbose},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& option : c.options) shown += option + " ";
    SCOPED_TRACE(shown);
    TempDir dir;
    dir.write("site.txt", site);
    dir.write("broken.txt", broken);
    dir.write("a.txt", "A\r\n");  // already as the run would write it
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"site.txt", "broken.txt"});
    const ProgramRun run = runProgram(arguments, dir.path());
    EXPECT_EQ(run.status, 1);
    const std::string cwd = realDir(dir.path());
    EXPECT_EQ(withoutSeconds(run.out), expected(cwd, c.verbosity));
    EXPECT_EQ(run.err,
              u8s(u8"site.txt:5: warning: {: inculde(top) :}（inculde ⇒ include）（1か所）\n"
                  u8"broken.txt:1: error: 以下のインポートファイルが読み込めません。 ") +
                  cwd + "none.txt\n");
    EXPECT_EQ(dir.read("sub/b.txt"), sj(u8"{: inculde(top) :}\r\n"));
  }

  // Quiet, a batch without a warning or a failure prints nothing at all.
  TempDir clean;
  clean.write("site.txt", kTwoExports);
  const ProgramRun quiet = runProgram({"-q", "site.txt"}, clean.path());
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(clean.read("sub/b.txt"), "B\r\n");
}

TEST(Program, DoubleDashEndsTheOptions) {
  TempDir dir;
  // A definition file that is really called --help. Without the double dash the same argument
  // would print the usage with status 0 and write no a.txt.
  dir.write("--help", kTwoExports);
  const ProgramRun run = runProgram({"--", "--help"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(dir.read("a.txt"), "A\r\n");
}

TEST(Program, RefusalNamesEveryArgumentThatCannotRun) {
  TempDir dir;
  dir.write("ok.txt", kTwoExports);
  dir.write("locked.txt", kTwoExports);
  fs::create_directory(dir.path() + "folder");
  if (!permissionBitsBind()) GTEST_SKIP() << "no permission bits make a file unreadable";
  ASSERT_TRUE(setMode(dir.path() + "locked.txt", 0));
  const ProgramRun run =
      runProgram({"ok.txt", "missing.txt", "folder", "locked.txt"}, dir.path(), kAsUser);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, u8s(u8"アイコンに定義ファイルをドラッグして下さい。\n"
                         u8"「missing.txt」が見つかりません。\n「folder」はフォルダです。\n"
                         u8"「locked.txt」は読み込めません。\n"));
  // Each also in the form of other programs' messages, on stderr.
  EXPECT_EQ(run.err,
            "tesvindo: missing.txt: no such file\n"
            "tesvindo: folder: is a folder, not a definition file\n"
            "tesvindo: locked.txt: cannot be read\n");
  EXPECT_FALSE(dir.exists("a.txt"));

  // Alone, an unreadable file is no refusal: it runs, and its load fails.
  const ProgramRun locked = runProgram({"locked.txt"}, dir.path(), kAsUser);
  EXPECT_EQ(locked.status, 1);
  EXPECT_EQ(withoutSeconds(locked.out),
            u8s(u8"開始「") + realDir(dir.path()) +
                u8s(u8"locked.txt」\nロード処理の実行中 ．．．失敗\n"
                    u8"以下の定義ファイルが読み込めません。\n") +
                realDir(dir.path()) + u8s(u8"locked.txt\n以上の処理に要した時間はN秒です。\n\n") +
                fileCounts(0, 0, 0) + u8s(u8"1件中1件が失敗しました。\n") +
                closingLine(1, 0, 0, 0, 1));
}

// A desktop drops names whatever their characters: one code page 932 writes, and ones
// with characters it lacks (Hangul, a circled 21, a wave dash, an emoji), which still
// must reach the program whole, open, and show as given.
TEST(Program, JapaneseAndOtherNamesOnTheCommandLineRun) {
  for (const std::u8string name : {u8"定義ファイル.txt", u8"정의㉑.txt", u8"〜😀.txt"}) {
    SCOPED_TRACE(u8s(name));
    TempDir dir;
    dir.write(u8s(name), kTwoExports);
    const ProgramRun run = runProgram({u8s(name)}, dir.path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(dir.read("a.txt"), "A\r\n");
    EXPECT_EQ(dir.read("sub/b.txt"), "B\r\n");
    const std::string memo = completedMemo(realDir(dir.path()) + u8s(name));
    EXPECT_EQ(withoutSeconds(run.out).substr(0, memo.size()), memo);
    EXPECT_EQ(run.err, "");
  }
}

// Typed in a terminal: a warning shows once, as the memo and stderr share the screen;
// the lamp bar is in colour unless NO_COLOR is set, and TERM=dumb gets plain text with
// no escape sequence at all, as does --quiet, which draws no bar. The closing line
// follows the bar's last drawing.
TEST(Program, OnATerminalWarningsShowOnceAndTheBarFollowsTheTerminal) {
#ifdef _WIN32
  // On Windows OwnConsole.TheProgramWritesItsLampBarAsTheConsolesModeSays runs the
  // program on a console (base/console_win32_test.cpp).
  GTEST_SKIP() << "runs the program in a pseudo-terminal of its own (script)";
#else
  TempDir dir;
  dir.write("a.txt", sjLines({u8"{: begin-define-export(out.txt) :}", u8"{: inculde(top) :}",
                              u8"{: end :}"}));
  const struct {
    const char* term;
    const char* noColor;
    const char* options;
    bool redraw, colour;
  } cases[] = {{"TERM=xterm", "NO_COLOR=", "", true, true},
               {"TERM=xterm", "NO_COLOR=1", "", true, false},
               {"TERM=dumb", "NO_COLOR=", "", false, false},
               {"TERM=xterm", "NO_COLOR=", " --quiet", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.noColor + c.options);
    Spawn spawn;
    spawn.program = "script";
    spawn.arguments = {"-qec", "'" + builtProgram() + "'" + c.options + " a.txt", "/dev/null"};
    spawn.cwd = dir.path();
    spawn.environment = {c.term, c.noColor, "TESVINDO_UI=terminal"};
    spawn.outPath = dir.path() + "screen.txt";
    ASSERT_EQ(runAndWait(spawn), 0);
    const std::string screen = dir.read("screen.txt");
    const std::string warning = u8s(u8"{: inculde(top) :}（inculde ⇒ include）");
    const std::size_t first = screen.find(warning);
    ASSERT_NE(first, std::string::npos) << screen;
    EXPECT_EQ(screen.find(warning, first + 1), std::string::npos) << screen;
    EXPECT_EQ(screen.find("\x1b[K") != std::string::npos, c.redraw) << screen;
    EXPECT_EQ(screen.find("\x1b[38;2") != std::string::npos, c.colour) << screen;
    EXPECT_EQ(screen.find('\x1b') != std::string::npos, c.redraw) << screen;
    // The screen ends with the closing line: no bar is drawn after it.
    const std::size_t closing = screen.find(u8s(u8"定義ファイル: 1件、"), first);
    ASSERT_NE(closing, std::string::npos) << screen;
    EXPECT_EQ(screen.find('\n', closing) + 1, screen.size()) << screen;
  }
#endif
}

TEST(Program, NoArgumentIsRefusedWithTheUsageOnStderr) {
  TempDir dir;
  const ProgramRun run = runProgram({}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, u8s(u8"アイコンに定義ファイルをドラッグして下さい。\n"));
  // The memo's message goes to stdout, while the hint for someone at a shell goes to stderr; the
  // two streams are checked apart.
  EXPECT_EQ(run.err,
            "tesvindo: no definition file given; usage: tesvindo [OPTION]... FILE... "
            "(tesvindo --help)\n");
}

TEST(Program, LeftoverDirectivesWarnOnStderrTooOrFailWithStrict) {
  TempDir dir;
  dir.write("site.txt",
            sjLines({u8"{: begin-define-component(top) :}", u8"T", u8"{: end :}",
                     u8"{: begin-define-export(a.txt) :}", u8"{: inculde(top) :}", u8"{: end :}"}));
  const std::string cwd = realDir(dir.path());
  const std::string warning =
      u8s(u8"警告 site.txtの5行目 > {: inculde(top) :}（inculde ⇒ include）（1か所）\n");
  const ProgramRun run = runProgram({"site.txt"}, dir.path());
  EXPECT_EQ(run.status, 0);
  // The warning comes after the last stage's line, before the elapsed time.
  const std::string memo = completedMemo(cwd + "site.txt");
  const std::size_t elapsed = memo.find(u8s(u8"以上の処理"));
  EXPECT_EQ(withoutSeconds(run.out), memo.substr(0, elapsed) + warning + memo.substr(elapsed) +
                                         fileCounts(1, 0, 1) + closingLine(1, 1, 0, 1, 0));
  // On stderr, which is no terminal here, in the form editors read.
  EXPECT_EQ(run.err,
            u8s(u8"site.txt:5: warning: {: inculde(top) :}（inculde ⇒ include）（1か所）\n"));

  // --strict publishes nothing broken: the page already there stays as it was, and
  // the failure also reaches stderr.
  dir.write("a.txt", "old\r\n");
  const ProgramRun strict = runProgram({"--strict", "site.txt"}, dir.path());
  EXPECT_EQ(strict.status, 1);
  const std::string failure =
      u8s(u8"失敗\n以下の警告があるため、このファイルは書き出しません（--strict）。\n"
          u8"site.txtの5行目 > {: inculde(top) :}（inculde ⇒ include）（1か所）\n");
  EXPECT_EQ(
      withoutSeconds(strict.out),
      u8s(u8"開始「") + cwd +
          u8s(u8"site.txt」\nロード処理の実行中 ．．．成功\nインポート処理の実行中 ．．．成功\n"
              u8"チェック処理の実行中 ．．．成功\nループ処理の実行中 ．．．成功\n"
              u8"インクルード処理の実行中 ．．．成功\nコンバート処理の実行中 ．．．成功\n"
              u8"エクスポート処理の実行中 ．．．") +
          failure + u8s(u8"以上の処理に要した時間はN秒です。\n\n") + fileCounts(0, 0, 0) +
          u8s(u8"1件中1件が失敗しました。\n") + closingLine(1, 0, 0, 0, 1));
  EXPECT_EQ(strict.err,
            u8s(u8"site.txt:5: error: {: inculde(top) :}（inculde ⇒ include）（1か所）\n"));
  EXPECT_EQ(dir.read("a.txt"), "old\r\n");
  std::size_t files = 0;  // no temporary file stayed
  for (const auto& entry : fs::directory_iterator(fsPath(dir.path()))) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(files, 2u);
}

// A rerun writes only what changed: a page that holds what the run would write keeps
// its file and time, a changed one is written, and the terminal counts the pages left
// as they were.
TEST(Program, RerunLeavesUnchangedPagesAsTheyWere) {
  TempDir dir;
  const auto site = [&](const char8_t* second) {
    dir.write("site.txt", sjLines({u8"{: begin-define-export(a.html) :}", u8"A", u8"{: end :}",
                                   u8"{: begin-define-export(sub/b.html) :}", second, u8"{: end :}",
                                   u8"{: begin-define-export(c.html) :}", u8"C", u8"{: end :}"}));
  };
  site(u8"B");
  ASSERT_EQ(runProgram({"site.txt"}, dir.path()).status, 0);
  // An hour before the time the file system gave, so the time set is one it can hold
  // exactly (Windows keeps times in 100 ns steps).
  const auto old = fs::last_write_time(fsPath(dir.path() + "a.html")) - std::chrono::hours(1);
  for (const char* page : {"a.html", "sub/b.html", "c.html"}) {
    fs::last_write_time(fsPath(dir.path() + page), old);
  }
  site(u8"B2");
  const ProgramRun rerun = runProgram({"site.txt"}, dir.path());
  ASSERT_EQ(rerun.status, 0) << rerun.out;
  EXPECT_EQ(fs::last_write_time(fsPath(dir.path() + "a.html")), old);
  EXPECT_EQ(fs::last_write_time(fsPath(dir.path() + "c.html")), old);
  EXPECT_NE(fs::last_write_time(fsPath(dir.path() + "sub/b.html")), old);
  EXPECT_EQ(dir.read("sub/b.html"), "B2\r\n");
  EXPECT_NE(rerun.out.find(u8s(u8"完了しました。")), std::string::npos) << rerun.out;
  EXPECT_NE(rerun.out.find(fileCounts(1, 2, 0)), std::string::npos) << rerun.out;
  // Nothing else was written: no temporary file stayed, the folder holds the pages.
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fsPath(dir.path()))) {
    files += entry.is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(files, 4u);
}

// Paths of more than 260 characters (Windows' old MAX_PATH): a definition file named by
// one, whose import, export folders and pages lie deeper still, runs and runs again
// with its page left unchanged; the log beside the program stays where it was.
TEST(Program, PathsLongerThan260CharactersWork) {
  TempDir dir;
  std::string deep;
  for (int k = 0; k < 9; ++k) deep += "a-folder-with-a-long-name-number-" + std::to_string(k) + "/";
  ASSERT_GT((dir.path() + deep).size(), 300u);
  dir.write(deep + "parts/part.txt", "PART\r\n");
  dir.write(deep + "site.txt",
            sjLines({u8"{: begin-define-export(out/pages/of/the/site/page.html) :}",
                     u8"{: import(parts/part.txt) :}", u8"{: end :}"}));
  for (const int written : {1, 0}) {
    SCOPED_TRACE(written ? "first run" : "rerun");
    const ProgramRun run = runProgram({deep + "site.txt"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(fileCounts(written, 1 - written, 0)), std::string::npos) << run.out;
  }
  EXPECT_EQ(dir.read(deep + "out/pages/of/the/site/page.html"), "PART\r\n");
}

// A UTF-8 site on the terminal: its characters show as written, those Shift-JIS lacks
// too, in the memo, the warnings on stderr and the files written; --encoding=sjis reads
// it byte for byte instead, and an encoding the program does not know is refused.
TEST(Program, Utf8SiteShowsItsCharactersAndEncodingOverridesTheGuess) {
  TempDir dir;
  dir.write("サイト/site.txt",
            u8s(u8"{: begin-define-export(𠮷.txt) :}\r\n{: inculde(😀) :}\r\n{: end :}\r\n"));
  const std::string site = realDir(dir.path() + "サイト");
  const std::string warning =
      u8s(u8"警告 site.txtの2行目 > {: inculde(😀) :}（inculde ⇒ include）（1か所）\n");
  const ProgramRun run = runProgram({"-v", "site.txt"}, site);
  EXPECT_EQ(run.status, 0);
  const std::string memo = completedMemo(site + "site.txt");
  const std::size_t elapsed = memo.find(u8s(u8"以上の処理"));
  EXPECT_EQ(withoutSeconds(run.out), memo.substr(0, elapsed) + warning + memo.substr(elapsed) +
                                         u8s(u8"書き出し: ") + site + u8s(u8"𠮷.txt\n") +
                                         fileCounts(1, 0, 1) + closingLine(1, 1, 0, 1, 0));
  EXPECT_EQ(run.err,
            u8s(u8"site.txt:2: warning: {: inculde(😀) :}（inculde ⇒ include）（1か所）\n"));
  EXPECT_EQ(dir.read("サイト/𠮷.txt"), u8s(u8"{: inculde(😀) :}\r\n"));

  const ProgramRun bytes = runProgram({"--encoding=sjis", "site.txt"}, site);
  EXPECT_EQ(bytes.status, 0) << bytes.out;
  EXPECT_EQ(dir.read(u8s(u8"サイト/𠮷.txt")), u8s(u8"{: inculde(😀) :}\r\n"));

  const ProgramRun refused = runProgram({"--encoding=latin1", "site.txt"}, site);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "tesvindo: unknown encoding (auto, sjis or utf-8) in '--encoding=latin1' (see tesvindo "
            "--help)\n");

  // The value may follow as an argument of its own, as with most programs.
  const ProgramRun spaced = runProgram({"--encoding", "utf-8", "site.txt"}, site);
  EXPECT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_EQ(spaced.err, run.err);
  const ProgramRun spacedWrong = runProgram({"--encoding", "latin1", "site.txt"}, site);
  EXPECT_EQ(spacedWrong.status, 2);
  EXPECT_EQ(spacedWrong.err,
            "tesvindo: unknown encoding (auto, sjis or utf-8) in '--encoding latin1' (see tesvindo "
            "--help)\n");
  const ProgramRun missing = runProgram({"site.txt", "--encoding"}, site);
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err,
            "tesvindo: no encoding (auto, sjis or utf-8) after '--encoding' (see tesvindo "
            "--help)\n");
}

// Each file of a batch is named as its argument was written: relative to the current
// directory, or absolute; an import by its path joined to the definition file's directory.
TEST(Program, StructureErrorNamesTheFileAsGivenAndTheLineOfItsDirective) {
  TempDir dir;
  dir.write("site/def.txt", sjLines({u8"top", u8"  {: import(parts/a.txt) :}", u8"{: end :}"}));
  dir.write("site/parts/a.txt", sjLines({u8"a1", u8"a2"}));
  dir.write("site/def2.txt", sjLines({u8"{: import(parts\\b.txt) :}", u8"x"}));
  dir.write("site/parts/b.txt", sjLines({u8"b1", u8"{: begin-define-table(t) :}"}));
  const std::string absolute = dir.path() + "site/def2.txt";
  const ProgramRun run = runProgram({"site/def.txt", absolute}, dir.path());
  EXPECT_EQ(run.status, 1);
  const std::string checkFailed =
      u8s(u8"」\nロード処理の実行中 ．．．成功\nインポート処理の実行中 ．．．成功\n"
          u8"チェック処理の実行中 ．．．失敗\n");
  EXPECT_EQ(
      withoutSeconds(run.out),
      u8s(u8"開始「") + realDir(dir.path()) + "site/def.txt" + checkFailed +
          u8s(u8"以下のendに対応するbeginがありません。\n"
              u8"ログファイルの4行目 > {: end :}\n"
              u8"（site/def.txt の3行目）\n"
              u8"以上の処理に要した時間はN秒です。\n\n") +
          fileCounts(0, 0, 0) + u8s(u8"開始「") + absolute + checkFailed +
          u8s(u8"以下のbeginに対応するendがありません。\n"
              u8"ログファイルの2行目 > {: begin-define-table(t) :}\n（") +
          dir.path() + u8s(u8"site/parts/b.txt の2行目）\n以上の処理に要した時間はN秒です。\n\n") +
          fileCounts(0, 0, 0) + u8s(u8"2件中2件が失敗しました。\n") + closingLine(2, 0, 0, 0, 2));
  // The failures also go to stderr, which is no terminal here, in the form editors read.
  EXPECT_EQ(run.err,
            u8s(u8"site/def.txt:3: error: 以下のendに対応するbeginがありません。 {: end :}\n") +
                dir.path() +
                u8s(u8"site/parts/b.txt:2: error: 以下のbeginに対応するendがありません。 "
                    u8"{: begin-define-table(t) :}\n"));
}

TEST(Program, LogGoesToTheUserCacheWhenTheProgramDirectoryIsReadOnly) {
  TempDir dir;
  fs::create_directory(dir.path() + "bin");
  fs::copy_file(builtProgram(), dir.path() + "bin/tesvindo");
  if (!permissionBitsBind()) GTEST_SKIP() << "no permission bits make a folder read-only";
  ASSERT_TRUE(setMode(dir.path() + "bin", 0555));
  const std::string definition = sjLines({u8"{: begin-define-export(a.txt) :}", u8"A"});
  dir.write("broken.txt", definition);
  const ProgramRun run = runProgram(
      {"broken.txt"}, dir.path(),
      ProgramOptions{
          {"XDG_CACHE_HOME=" + dir.path() + "cache"}, true, dir.path() + "bin/tesvindo"});
  setMode(dir.path() + "bin", 0755);
  EXPECT_EQ(run.status, 1);
  const std::string log = dir.path() + "cache/tesvindo/tesvindo.log";
  EXPECT_EQ(
      withoutSeconds(run.out),
      u8s(u8"開始「") + realDir(dir.path()) +
          u8s(u8"broken.txt」\nロード処理の実行中 ．．．成功\nインポート処理の実行中 ．．．成功\n"
              u8"チェック処理の実行中 ．．．失敗\n以下のbeginに対応するendがありません。\n"
              u8"ログファイルの1行目 > {: begin-define-export(a.txt) :}\n"
              u8"（broken.txt の1行目）\nログファイル: ") +
          log + u8s(u8"\n以上の処理に要した時間はN秒です。\n\n") + fileCounts(0, 0, 0) +
          u8s(u8"1件中1件が失敗しました。\n") + closingLine(1, 0, 0, 0, 1, log));
  EXPECT_EQ(dir.read("cache/tesvindo/tesvindo.log"), definition);
  EXPECT_FALSE(dir.exists("bin/tesvindo.log"));
}

#ifdef TESVINDO_INSTALLED_EXE
// A copy of the program built for an install prefix, run from that prefix's bin folder:
// installed, so its log goes to the user's cache though the folder is writable (as
// /usr/bin is for root), and the closing line names it there.
TEST(Program, InstalledCopyKeepsItsLogInTheUserCache) {
  struct Case {
    const char* name;
    std::vector<std::string> environment;  // below the temporary folder "@"
    const char* log;                       // the same
  };
  const Case cases[] = {
      {"XDG_CACHE_HOME", {"XDG_CACHE_HOME=@cache", "HOME=@home"}, "cache/tesvindo/tesvindo.log"},
      {"HOME alone", {"XDG_CACHE_HOME=", "HOME=@home"}, "home/.cache/tesvindo/tesvindo.log"},
      {"a relative XDG_CACHE_HOME is passed over",
       {"XDG_CACHE_HOME=cache", "HOME=@home"},
       "home/.cache/tesvindo/tesvindo.log"},
  };
  const std::string installed = TESVINDO_INSTALLED_EXE;
  const std::string besideInstalled = pathBytes(fsPath(installed).parent_path()) + "/tesvindo.log";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("site/def.txt", kTwoExports);
    std::vector<std::string> environment;
    for (std::string setting : c.environment) {
      const std::size_t at = setting.find('@');
      if (at != std::string::npos) setting.replace(at, 1, dir.path());
      environment.push_back(setting);
    }
    fs::remove(fsPath(besideInstalled));
    const ProgramRun run =
        runProgram({"site/def.txt"}, dir.path(), ProgramOptions{environment, false, installed});
    EXPECT_EQ(run.status, 0);
    const std::string log = dir.path() + c.log;
    EXPECT_EQ(withoutSeconds(run.out), completedMemo(realDir(dir.path()) + "site/def.txt") +
                                           fileCounts(2, 0, 0) + closingLine(1, 2, 0, 0, 0, log));
    EXPECT_EQ(dir.read(c.log), kTwoExports);
    EXPECT_FALSE(fs::exists(fsPath(besideInstalled)));
  }
}

// The same copy elsewhere is no installed copy: its log lies beside it.
TEST(Program, CopyOutsideItsInstallFolderKeepsItsLogBesideItself) {
  TempDir dir;
  fs::create_directory(dir.path() + "bin");
  fs::copy_file(TESVINDO_INSTALLED_EXE, dir.path() + "bin/tesvindo");
  dir.write("def.txt", kTwoExports);
  const ProgramRun run = runProgram(
      {"def.txt"}, dir.path(),
      ProgramOptions{
          {"XDG_CACHE_HOME=" + dir.path() + "cache"}, false, dir.path() + "bin/tesvindo"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(withoutSeconds(run.out),
            completedMemo(realDir(dir.path()) + "def.txt") + fileCounts(2, 0, 0) +
                closingLine(1, 2, 0, 0, 0, realDir(dir.path()) + "bin/tesvindo.log"));
  EXPECT_EQ(dir.read("bin/tesvindo.log"), kTwoExports);
  EXPECT_FALSE(dir.exists("cache"));
}
#endif

}  // namespace
}  // namespace tesvindo::test
