#include "ui/command_line.h"

#include <string_view>

namespace tesvindo {

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    const std::string_view word = argument;
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      line.files.push_back(argument);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "--strict") {
      line.strict = true;
    } else if (word == "--help" || word == "-h") {
      return {CommandLine::Action::Help, {}, {}, false};
    } else if (word == "--version") {
      return {CommandLine::Action::Version, {}, {}, false};
    } else {
      return {CommandLine::Action::Refuse,
              {},
              "tesvindo: unknown option '" + argument + "' (see tesvindo --help)",
              false};
    }
  }
  return line;
}

namespace {

// The usage text; a u8 literal, so the bytes are UTF-8 whatever the compiler's charset.
constexpr char8_t kUsage[] =
    u8R"(使い方: tesvindo [オプション] [--] 定義ファイル...
Usage:  tesvindo [OPTION]... [--] DEFINITION-FILE...

定義ファイル (Shift-JIS) を展開し、define-export の各ブロックをファイルに書き出します。
Expands each definition file (Shift-JIS) and writes every define-export block to its file.
ファイルはコマンドラインの順に一つずつ処理されます。相対パスは現在のディレクトリから、
定義ファイルの中のパスは定義ファイルのディレクトリから解決されます。
Files run one by one in command-line order. Relative paths on the command line resolve
against the current directory; paths inside a definition file against its directory.

オプション / Options:
      --strict   展開されずに残ったディレクティブを警告でなく失敗にする (終了ステータス 1)
                 make directives left unexpanded in an exported file a failure
                 of that file instead of a warning (exit status 1)
  -h, --help     この説明を表示して終了 / show this help and exit
      --version  バージョンを表示して終了 / show the version and exit
      --         以降の引数はすべてファイル名 / every later argument is a file name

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

環境変数 / Environment:
  TESVINDO_UI=terminal  ウィンドウを使わない / never open the window
  DISPLAY               ウィンドウを表示するディスプレイ / the display for the window
  XDG_CACHE_HOME        プログラムのディレクトリに書けないときのログの置き場所
                        (tesvindo/tesvindo.log) / where the log goes when the program's
                        directory is not writable
)";

}  // namespace

std::string usageText() { return reinterpret_cast<const char*>(kUsage); }

std::string versionText(const std::string& version) { return "tesvindo " + version + "\n"; }

}  // namespace tesvindo
