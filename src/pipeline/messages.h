#pragma once
// The messages the pipeline reports, as Shift-JIS bytes (generated with
// tools/sjis_literal.py; the text each holds is in the comment above it). The two
// characters backslash and "n" stand for a line break; "%1%" and "%2%" are filled
// by literal replace-all.

#include <string_view>

namespace tesvindo {

// "ロード処理の実行中 ．．．"
inline constexpr std::string_view kMsgStage1 =
    "\x83\x8D\x81[\x83h\x8F\x88\x97\x9D\x82\xCC\x8E\xC0\x8Ds\x92\x86 \x81"
    "D\x81"
    "D\x81"
    "D";
// "成功\nインポート処理の実行中 ．．．"
inline constexpr std::string_view kMsgStage2 =
    "\x90\xAC\x8C\xF7\\n\x83"
    "C\x83\x93\x83|\x81[\x83g\x8F\x88\x97\x9D\x82\xCC\x8E\xC0\x8Ds\x92\x86 \x81"
    "D\x81"
    "D\x81"
    "D";
// "成功\nチェック処理の実行中 ．．．"
inline constexpr std::string_view kMsgStage3 =
    "\x90\xAC\x8C\xF7\\n\x83`\x83"
    "F\x83"
    "b\x83N\x8F\x88\x97\x9D\x82\xCC\x8E\xC0\x8Ds\x92\x86 \x81"
    "D\x81"
    "D\x81"
    "D";
// "成功\nループ処理の実行中 ．．．"
inline constexpr std::string_view kMsgStage4 =
    "\x90\xAC\x8C\xF7\\n\x83\x8B\x81[\x83v\x8F\x88\x97\x9D\x82\xCC\x8E\xC0\x8Ds\x92\x86 \x81"
    "D\x81"
    "D\x81"
    "D";
// "成功\nインクルード処理の実行中 ．．．"
inline constexpr std::string_view kMsgStage6 =
    "\x90\xAC\x8C\xF7\\n\x83"
    "C\x83\x93\x83N\x83\x8B\x81[\x83h\x8F\x88\x97\x9D\x82\xCC\x8E\xC0\x8Ds\x92\x86 \x81"
    "D\x81"
    "D\x81"
    "D";
// "成功\nコンバート処理の実行中 ．．．"
inline constexpr std::string_view kMsgStage8 =
    "\x90\xAC\x8C\xF7\\n\x83R\x83\x93\x83o\x81[\x83g\x8F\x88\x97\x9D\x82\xCC\x8E\xC0\x8Ds\x92\x86 "
    "\x81"
    "D\x81"
    "D\x81"
    "D";
// "成功\nエクスポート処理の実行中 ．．．"
inline constexpr std::string_view kMsgStage9 =
    "\x90\xAC\x8C\xF7\\n\x83G\x83N\x83X\x83|\x81["
    "\x83g\x8F\x88\x97\x9D\x82\xCC\x8E\xC0\x8Ds\x92\x86 \x81"
    "D\x81"
    "D\x81"
    "D";
// "成功\n完了しました。\n"
inline constexpr std::string_view kMsgStage10 =
    "\x90\xAC\x8C\xF7\\n\x8A\xAE\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\\n";
// "失敗\n以下の定義ファイルが読み込めません。\n%1%\n"
inline constexpr std::string_view kMsgLoadFailed =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x92\xE8\x8B`\x83t\x83@\x83"
    "C\x83\x8B\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n%1%\\n";
// "失敗\n以下のインポートファイルが読み込めません。\n%1%\n"
inline constexpr std::string_view kMsgImportFailed =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83"
    "C\x83\x93\x83|\x81[\x83g\x83t\x83@\x83"
    "C\x83\x8B\x82\xAA\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n%1%\\n";
// "ログ出力失敗 ．．．"
inline constexpr std::string_view kMsgLogFailed =
    "\x83\x8D\x83O\x8Fo\x97\xCD\x8E\xB8\x94s \x81"
    "D\x81"
    "D\x81"
    "D";
// "失敗\n以下のbeginに対応するendがありません。\nログファイルの%1%行目 > %2%\n"
inline constexpr std::string_view kMsgBeginWithoutEnd =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC"
    "begin\x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9"
    "end\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n\x83\x8D\x83O\x83t\x83@\x83"
    "C\x83\x8B\x82\xCC%1%\x8Ds\x96\xDA > %2%\\n";
// "失敗\n以下のendに対応するbeginがありません。\nログファイルの%1%行目 > %2%\n"
inline constexpr std::string_view kMsgEndWithoutBegin =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC"
    "end\x82\xC9\x91\xCE\x89\x9E\x82\xB7\x82\xE9"
    "begin\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n\x83\x8D\x83O\x83t\x83@\x83"
    "C\x83\x8B\x82\xCC%1%\x8Ds\x96\xDA > %2%\\n";
// "（%2% の%1%行目）\n"  (after a line of the log that a structure error names: where that line's
// directive was written; %1%: the line, %2%: the file, filled last so that nothing in a
// file name is taken for a placeholder)
inline constexpr std::string_view kMsgSourceLine = "\x81i%2% \x82\xCC%1%\x8Ds\x96\xDA\x81j\\n";
// "失敗\n以下のテーブルが見つかりません。\n%1%\n"
inline constexpr std::string_view kMsgTableNotFound =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83"
    "e\x81[\x83u\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n%1%\\n";
// "失敗\nループ実行部の階層構造に誤りがあります。\n"
inline constexpr std::string_view kMsgLoopNesting =
    "\x8E\xB8\x94s\\n\x83\x8B\x81["
    "\x83v\x8E\xC0\x8Ds\x95\x94\x82\xCC\x8AK\x91w\x8D\\\x91\xA2\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82"
    "\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
    "B\\n";
// "失敗\nテーブル宣言の階層構造に誤りがあります。\n"
inline constexpr std::string_view kMsgTableNesting =
    "\x8E\xB8\x94s\\n\x83"
    "e\x81["
    "\x83u\x83\x8B\x90\xE9\x8C\xBE\x82\xCC\x8AK\x91w\x8D\\\x91\xA2\x82\xC9\x8C\xEB\x82\xE8\x82\xAA"
    "\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
    "B\\n";
// "失敗\n以下のコンポーネントが見つかりません。\n%1%\n"
inline constexpr std::string_view kMsgComponentNotFound =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83R\x83\x93\x83|\x81["
    "\x83l\x83\x93\x83g\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n%1%\\n";
// "失敗\nコンポーネント宣言の階層構造に誤りがあります。\n"
inline constexpr std::string_view kMsgComponentNesting =
    "\x8E\xB8\x94s\\n\x83R\x83\x93\x83|\x81["
    "\x83l\x83\x93\x83g\x90\xE9\x8C\xBE\x82\xCC\x8AK\x91w\x8D\\\x91\xA2\x82\xC9\x8C\xEB\x82\xE8\x82"
    "\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
    "B\\n";
// "失敗\n以下のコンバートIDが不明です。\n%1%\n"
inline constexpr std::string_view kMsgUnknownConvertId =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83R\x83\x93\x83o\x81["
    "\x83gID\x82\xAA\x95s\x96\xBE\x82\xC5\x82\xB7\x81"
    "B\\n%1%\\n";
// "失敗\nコンバート実行部の階層構造に誤りがあります。\n"
inline constexpr std::string_view kMsgConvertNesting =
    "\x8E\xB8\x94s\\n\x83R\x83\x93\x83o\x81["
    "\x83g\x8E\xC0\x8Ds\x95\x94\x82\xCC\x8AK\x91w\x8D\\\x91\xA2\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82"
    "\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
    "B\\n";
// "失敗\n以下のエクスポートファイルが書き込めません。\n%1%\n"
inline constexpr std::string_view kMsgExportFailed =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83G\x83N\x83X\x83|\x81[\x83g\x83t\x83@\x83"
    "C\x83\x8B\x82\xAA\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n%1%\\n";
// "失敗\nエクスポート宣言の階層構造に誤りがあります。\n"
inline constexpr std::string_view kMsgExportNesting =
    "\x8E\xB8\x94s\\n\x83G\x83N\x83X\x83|\x81["
    "\x83g\x90\xE9\x8C\xBE\x82\xCC\x8AK\x91w\x8D\\\x91\xA2\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0"
    "\x82\xE8\x82\xDC\x82\xB7\x81"
    "B\\n";
// "失敗\n以下のインポートファイルが循環しています。\n%1%\n"  (an import that leads back to itself;
// %1%: the path where the cycle closes)
inline constexpr std::string_view kMsgImportCycle =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83"
    "C\x83\x93\x83|\x81[\x83g\x83t\x83@\x83"
    "C\x83\x8B\x82\xAA\x8Fz\x8A\xC2\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
    "B\\n%1%\\n";
// "失敗\n以下のコンポーネントが循環しています。\n%1%\n"  (a component that includes itself; %1%:
// the component's name)
inline constexpr std::string_view kMsgIncludeCycle =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83R\x83\x93\x83|\x81["
    "\x83l\x83\x93\x83g\x82\xAA\x8Fz\x8A\xC2\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
    "B\\n%1%\\n";
// "失敗\n以下のパターンが処理できません。\n%1%\n%2%\n"  (%1%: the pattern, %2%: the engine's
// reason)
inline constexpr std::string_view kMsgPatternFailed =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83p\x83^\x81["
    "\x83\x93\x82\xAA\x8F\x88\x97\x9D\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n%1%\\n%2%\\n";
// "失敗\n以下の展開が終わりません。\n%1%\n"  (an expansion that outgrows its bounds or makes no
// progress; %1%: what was being expanded)
inline constexpr std::string_view kMsgRunaway =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x93W\x8AJ\x82\xAA\x8FI\x82\xED\x82\xE8\x82\xDC\x82"
    "\xB9\x82\xF1\x81"
    "B\\n%1%\\n";
// "失敗\n%1%\n"  (any other error that escapes a stage; %1%: its description)
inline constexpr std::string_view kMsgUnexpected = "\x8E\xB8\x94s\\n%1%\\n";

// "警告 %1%の%2%行目 > " (a warning about a line of a file; %1%: the file, %2%: its line;
// for a directive left in an exported file, the directive, a hint in kHintOpen/kHintClose
// and "\n" follow; for a file read in doubt, one of the kMsgRead texts)
inline constexpr std::string_view kMsgWarnLeftover = "\x8Cx\x8D\x90 %1%\x82\xCC%2%\x8Ds\x96\xDA > ";
// "失敗\n以下の警告があるため、このファイルは書き出しません（--strict）。\n" (a strict run: the
// file's failure when it has warnings about its exports or its files cut short; one
// kMsgLeftoverAt line per warning follows)
inline constexpr std::string_view kMsgLeftoverFailed =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x8Cx\x8D\x90\x82\xAA\x82\xA0\x82\xE9\x82\xBD\x82\xDF"
    "\x81"
    "A\x82\xB1\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x82\xCD\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81i--strict\x81j\x81"
    "B\\n";
// "失敗\n以下のファイルにはShift-JISにない文字が1880種より多くあります。\n%1%\n"  (a file
// whose characters without a Shift-JIS form are more than a run can carry; %1%: the file)
inline constexpr std::string_view kMsgTooManyCarried =
    "\x8E\xB8\x94s\\n\x88\xC8\x89\xBA\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x82\xC9\x82\xCDShift-JIS\x82\xC9\x82\xC8\x82\xA2\x95\xB6\x8E\x9A\x82\xAA"
    "1880\x8E\xED\x82\xE6\x82\xE8\x91\xBD\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
    "B\\n%1%\\n";
// "Shift-JISとしてもUTF-8としても読めません（UTF-8としては%1%行目）。Shift-JISとして読みました。\n"
// (after kMsgWarnLeftover with the line of the first byte that is no Shift-JIS)
inline constexpr std::string_view kMsgReadNeither =
    "Shift-JIS\x82\xC6\x82\xB5\x82\xC4\x82\xE0UTF-8\x82\xC6\x82\xB5\x82\xC4\x82\xE0\x93\xC7\x82"
    "\xDF\x82\xDC\x82\xB9\x82\xF1\x81iUTF-8\x82\xC6\x82\xB5\x82\xC4\x82\xCD%1%"
    "\x8Ds\x96\xDA\x81j\x81"
    "BShift-JIS\x82\xC6\x82\xB5\x82\xC4\x93\xC7\x82\xDD\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\\n";
// "Shift-JISとして読めません。\n" (a file read as Shift-JIS by --encoding=sjis)
inline constexpr std::string_view kMsgReadNotSjis =
    "Shift-JIS\x82\xC6\x82\xB5\x82\xC4\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n";
// "UTF-8として読めないバイトがあります。\n" (a file read as UTF-8: each such byte stands for
// U+FFFD)
inline constexpr std::string_view kMsgReadNotUtf8 =
    "UTF-8\x82\xC6\x82\xB5\x82\xC4\x93\xC7\x82\xDF\x82\xC8\x82\xA2\x83o\x83"
    "C\x83g\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
    "B\\n";
// "Shift-JISにない文字%1%を〓にしました（%2%字）。\n" (a UTF-8 file in a run that writes
// Shift-JIS; %1%: the first such character as "U+XXXX", %2%: how many there are)
inline constexpr std::string_view kMsgReadNoSjisForm =
    "Shift-JIS\x82\xC9\x82\xC8\x82\xA2\x95\xB6\x8E\x9A%1%\x82\xF0\x81\xAC\x82\xC9\x82\xB5\x82"
    "\xDC\x82\xB5\x82\xBD\x81i%2%\x8E\x9A\x81j\x81"
    "B\\n";
// "ゼロのバイトで切れています。これより後は読まれていません。\n" (after kMsgWarnLeftover with
// the line on which a zero byte ended a file's text)
inline constexpr std::string_view kMsgReadCut =
    "\x83[\x83\x8D\x82\xCC\x83o\x83"
    "C\x83g\x82\xC5\x90\xD8\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81"
    "B\x82\xB1\x82\xEA\x82\xE6\x82\xE8\x8C\xE3\x82\xCD\x93\xC7\x82\xDC\x82\xEA\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n";
// "%1%の%2%行目 > "
inline constexpr std::string_view kMsgLeftoverAt = "%1%\x82\xCC%2%\x8Ds\x96\xDA > ";
// "（%1%か所）" (after a warning about a directive left unexpanded: how many places of the
// exported files hold it)
inline constexpr std::string_view kMsgLeftCount = "\x81i%1%\x82\xA9\x8F\x8A\x81j";
// "（書き出し先のパスの中、%1%か所）" (the same, for a directive left in an export's path)
inline constexpr std::string_view kMsgLeftInPath =
    "\x81i\x8F\x91\x82\xAB\x8Fo\x82\xB5\x90\xE6\x82\xCC\x83p\x83X\x82\xCC\x92\x86\x81"
    "A%1%\x82\xA9\x8F\x8A\x81j";
// "同じファイル %1% に%2%回書き出します（最後のものが残ります）" (two or more exports of a run
// name one file; %1%: the file, %2%: how many)
inline constexpr std::string_view kMsgExportRepeated =
    "\x93\xAF\x82\xB6\x83t\x83@\x83"
    "C\x83\x8B %1% \x82\xC9%2%\x89\xF1\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xDC\x82\xB7\x81i\x8D\xC5"
    "\x8C\xE3\x82\xCC\x82\xE0\x82\xCC\x82\xAA\x8E"
    "c\x82\xE8\x82\xDC\x82\xB7\x81j";
// "警告 " (a warning that names no line)
inline constexpr std::string_view kMsgWarn = "\x8Cx\x8D\x90 ";
// "不明なブロック: %1%の%2%行目 > " (after a structure failure: a begin or end directive of a
// kind the language lacks, which the check read as text; the directive and its hint follow)
inline constexpr std::string_view kMsgUnknownBlock =
    "\x95s\x96\xBE\x82\xC8\x83u\x83\x8D\x83"
    "b\x83N: %1%\x82\xCC%2%\x8Ds\x96\xDA > ";
// "ログファイル: %1%\n" (after a failure that names a line of the log, when the log does not
// lie beside the program: where it is)
inline constexpr std::string_view kMsgLogAt =
    "\x83\x8D\x83O\x83t\x83@\x83"
    "C\x83\x8B: %1%\\n";
// "（" and "）" around a hint
inline constexpr std::string_view kHintOpen = "\x81i";
inline constexpr std::string_view kHintClose = "\x81j";

}  // namespace tesvindo
