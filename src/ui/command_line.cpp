/*
 * Turns the program's arguments into one CommandLine value and builds the texts for --help and
 * --version. parseCommandLine walks the arguments once, left to right, filling a single result as
 * it goes; help, version and refusals leave the walk at once with a fresh result made by the small
 * helpers above it. Nothing here prints, opens a file or checks that one exists: the caller acts
 * on the returned action. The usage text is joined from a common part and one of two environment
 * parts, picked at run time by the system passed in.
 */
#include "ui/command_line.h"

#include <string_view>

namespace tesvindo {
namespace {

// Kept without the "=", since both spellings start with it and its length tells them apart and
// locates the joined value.
constexpr std::string_view kEncodingOption = "--encoding";

// A command line that answers with `action` and runs nothing.
CommandLine answer(CommandLine::Action action) {
  // Starting from a default object drops the files and options read so far, so "a.txt --strict
  // --help" yields Help with no files and strict false.
  CommandLine line;
  line.action = action;
  return line;
}

// The refusal of `argument`, saying `why`.
CommandLine refused(const std::string& argument, std::string_view why) {
  CommandLine line = answer(CommandLine::Action::Refuse);
  // `why` has to read on into the quoted argument: "unknown option" and "--foo" give "tesvindo:
  // unknown option '--foo' (see tesvindo --help)".
  line.refusal = "tesvindo: " + std::string(why) + " '" + argument + "' (see tesvindo --help)";
  return line;
}

}  // namespace

// The first argument that answers or is refused decides the result, and later ones are not looked
// at: "--help --foo" shows the help, while "--foo --help" is refused. Options may stand before,
// between or after files and hold for the whole run, because a file name does not end option
// reading.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    // Views the caller's string, which outlives the loop; comparing through it copies nothing.
    const std::string_view word = argument;
    // The size test comes before word[0], so an empty argument is never indexed; it is listed as a
    // file name, as is a lone "-".
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      line.files.push_back(argument);
    } else if (word == "--") {
      // Later arguments take the first branch, so a second "--" is itself a file name.
      optionsEnded = true;
    } else if (word == "--strict") {
      line.strict = true;
    } else if (word == "--window") {
      // Both view options write the same field, so the last one given wins.
      line.view = CommandLine::View::Window;
    } else if (word == "--no-window") {
      line.view = CommandLine::View::Terminal;
    } else if (word == "--verbose" || word == "-v") {
      line.verbosity = Verbosity::Verbose;
    } else if (word == "--quiet" || word == "-q") {
      line.verbosity = Verbosity::Quiet;
    } else if (word == kEncodingOption || word.starts_with(std::string(kEncodingOption) + "=")) {
      // Reached only for the exact option or the option followed by "="; "--encodings" falls
      // through to the unknown options.
      std::string_view value;
      if (word.size() > kEncodingOption.size()) {
        // Skips the ten characters of the option and the "=": "--encoding=sjis" leaves "sjis".
        // "--encoding=" leaves an empty value, which matches no encoding and is refused below.
        value = word.substr(kEncodingOption.size() + 1);
      } else if (k + 1 < arguments.size()) {
        // Advancing k consumes the value, so it is not read again as a file. Whatever comes next
        // is taken, even an option: "--encoding --strict" is refused as an unknown encoding.
        // `argument` still refers to the option itself.
        value = arguments[++k];
      } else {
        return refused(argument, "no encoding (auto, sjis or utf-8) after");
      }
      if (value == "auto") {
        line.encoding = InputEncoding::Auto;
      } else if (value == "sjis") {
        line.encoding = InputEncoding::Sjis;
      } else if (value == "utf-8") {
        line.encoding = InputEncoding::Utf8;
      } else {
        // A joined argument already contains its value; a separate one is put back together, so
        // that the message quotes '--encoding latin1' and not the option alone.
        const bool joined = word.size() > kEncodingOption.size();
        return refused(joined ? argument : argument + " " + std::string(value),
                       "unknown encoding (auto, sjis or utf-8) in");
      }
    } else if (word == "--help" || word == "-h") {
      return answer(CommandLine::Action::Help);
    } else if (word == "--version") {
      return answer(CommandLine::Action::Version);
    } else {
      return refused(argument, "unknown option");
    }
  }
  // No arguments at all, or options without files, also end here: the action is Run and `files` is
  // empty, which the caller has to handle.
  return line;
}

namespace {

// The usage text; a u8 literal, so the bytes are UTF-8 whatever the compiler's charset.
constexpr char8_t kUsage[] =
    u8R"(使い方: tesvindo [オプション] [--] 定義ファイル...
Usage:  tesvindo [OPTION]... [--] DEFINITION-FILE...

定義ファイル (Shift-JIS か UTF-8) を展開し、define-export の各ブロックをファイルに書き出します。
Expands each definition file (Shift-JIS or UTF-8) and writes every define-export block
to its file.
ファイルはコマンドラインの順に一つずつ処理されます。相対パスは現在のディレクトリから、
定義ファイルの中のパスは定義ファイルのディレクトリから解決されます。
Files run one by one in command-line order. Relative paths on the command line resolve
against the current directory; paths inside a definition file against its directory.

オプション / Options:
      --strict   展開されずに残ったディレクティブを警告でなく失敗にする (終了ステータス 1)。
                 そのファイルは何も書き出さない
                 make directives left unexpanded in an exported file a failure
                 of that file instead of a warning (exit status 1); such a file
                 writes none of its exports
      --encoding=auto|sjis|utf-8, --encoding auto|sjis|utf-8
                 ファイルの読み方 (既定 auto: BOM があるか、非 ASCII を含み全体が
                 正しい UTF-8 なら UTF-8、ほかは Shift-JIS)。定義ファイルが UTF-8 なら
                 書き出しとログも UTF-8
                 how files are read (default auto: UTF-8 when a file begins with
                 a BOM, or holds non-ASCII bytes and is valid UTF-8 throughout;
                 otherwise Shift-JIS); a UTF-8 definition file writes UTF-8
      --window   ウィンドウで進み具合を表示 / show the progress in the window
      --no-window
                 端末に表示 (端末から起動したときの既定) / show it on the terminal
                 (the default when started from a terminal)
  -v, --verbose  端末に書き出したファイルを一つずつ表示 / on the terminal, list every
                 file written
  -q, --quiet    端末には警告と失敗と最後の一行だけを表示 (警告も失敗もなければ
                 何も表示しない) / on the terminal, print only warnings, failures
                 and the closing line (nothing when there are neither)
  -h, --help     この説明を表示して終了 / show this help and exit
      --version  バージョンを表示して終了 / show the version and exit
      --         以降の引数はすべてファイル名 / every later argument is a file name

端末への出力 / Terminal output:
  ファイルごとに各段階の結果と「書き出し: N件、変更なし: N件、警告: N件」。最後に一行で
  定義ファイル、書き出し、変更なし、警告、失敗の件数、所要時間とログファイルの場所
  per file its stages and its counts of pages written, left unchanged and warnings;
  at the end one line: the files, pages written and unchanged, warnings, failed files,
  the time taken and the log's path
  警告と失敗は書いた行を指し、標準エラーには「FILE:LINE: warning|error: 内容」の形でも出る
  warnings and failures point at the line that was written, and reach stderr also as
  "FILE:LINE: warning: TEXT" / "FILE:LINE: error: TEXT"

ディレクティブ / Directives ({: と :} の間 / between "{:" and ":}"):
  {: import(PATH) :}                         PATH のファイルを挿入 / insert the file PATH
  {: begin-define-table(NAME) :} ... {: end :}
                                             表: 見出し行と行、タブ区切り
                                             a table: header line, then rows, tab-separated
  {: begin-exec-loop(TABLE as ALIAS) :} ... {: end :}
                                             表の行ごとに本文を繰り返す / repeat per row
  {: loop(ALIAS.COLUMN) :}                   その行のセル / the cell of the row
  {: begin-define-component(NAME) :} ... {: end :}
                                             名前付きの部品 / a named component
  {: include(NAME) :}                        部品を挿入 / insert the component
  {: begin-exec-convert(ja2xhtml) :} ... {: end :}
                                             本文を XHTML に変換 / convert the body to XHTML
  {: begin-define-export(PATH) :} ... {: end :}
                                             本文を PATH に書き出す / write the body to PATH

終了ステータス / Exit status:
  0  すべてのファイルが完了 / every file completed
  1  失敗したファイルがある (--strict では警告も) / at least one file failed
     (with --strict, also one with warnings)
  2  処理しなかった (引数なし、ファイルがない、不明なオプション)
     nothing was run (no argument, a file missing, an unknown option)

)";

// The environment each system's program reads.
constexpr char8_t kPosixEnvironment[] =
    u8R"(環境変数 / Environment:
  TESVINDO_UI=terminal  ウィンドウを使わない / never open the window
  DISPLAY               ウィンドウを表示するディスプレイ / the display for the window
  XDG_CACHE_HOME        インストールされたとき、またはプログラムのディレクトリに書けない
                        ときのログの置き場所 (tesvindo/tesvindo.log) / where the log goes
                        for an installed copy, or when the program's directory is not
                        writable
)";
// Compiled on every system, like the POSIX text, because the choice between them is an argument
// and not a build setting. A change to the shared TESVINDO_UI entry has to be made in both.
constexpr char8_t kWindowsEnvironment[] =
    u8R"(環境変数 / Environment:
  TESVINDO_UI=terminal  ウィンドウを使わない / never open the window
  LOCALAPPDATA          プログラムのフォルダーに書けないときのログの置き場所
                        (%LOCALAPPDATA%\tesvindo\tesvindo.log) / where the log goes when
                        the program's folder is not writable
)";

}  // namespace

// In C++20 a u8 literal is an array of char8_t, which std::string does not accept; the casts
// reread the same bytes as char, up to the terminating zero. The common part ends with a blank
// line, which separates it from the environment part.
std::string usageText(HelpFor system) {
  return std::string(reinterpret_cast<const char*>(kUsage)) +
         reinterpret_cast<const char*>(system == HelpFor::Windows ? kWindowsEnvironment
                                                                  : kPosixEnvironment);
}

std::string versionText(const std::string& version) { return "tesvindo " + version + "\n"; }

}  // namespace tesvindo
