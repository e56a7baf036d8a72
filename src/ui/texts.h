#pragma once
// Texts of the batch driver and the progress window, as Shift-JIS bytes (generated
// with tools/sjis_literal.py; each comment shows the text). The two characters
// backslash and "n" stand for a line break.

#include <string_view>

namespace tesvindo {

// "開始「%1%」\n" (a file begins; %1%: its path)
inline constexpr std::string_view kMsgFileStart = "\x8AJ\x8En\x81u%1%\x81v\\n";
// "以上の処理に要した時間は%1%秒です。\n\n" (a file ended; %1%: whole seconds)
inline constexpr std::string_view kMsgElapsed =
    "\x88\xC8\x8F\xE3\x82\xCC\x8F\x88\x97\x9D\x82\xC9\x97v\x82\xB5\x82\xBD\x8E\x9E\x8A\xD4\x82\xCD%"
    "1%\x95"
    "b\x82\xC5\x82\xB7\x81"
    "B\\n\\n";
// "アイコンに定義ファイルをドラッグして下さい。\n" (no file named, or a named file missing)
inline constexpr std::string_view kMsgRefused =
    "\x83"
    "A\x83"
    "C\x83R\x83\x93\x82\xC9\x92\xE8\x8B`\x83t\x83@\x83"
    "C\x83\x8B\x82\xF0\x83h\x83\x89\x83"
    "b\x83O\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81"
    "B\\n";
// "%1%件中%2%件が失敗しました。\n" (the batch's end when any file failed; %1%: files run,
// %2%: files failed)
inline constexpr std::string_view kMsgSummary =
    "%1%\x8C\x8F\x92\x86%2%\x8C\x8F\x82\xAA\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\\n";
// Reasons that follow kMsgRefused, one line per argument that cannot be run (%1%: the
// argument as given).
// "「%1%」が見つかりません。\n"
inline constexpr std::string_view kMsgArgMissing =
    "\x81u%1%\x81v\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n";
// "「%1%」はフォルダです。\n"
inline constexpr std::string_view kMsgArgDirectory =
    "\x81u%1%\x81v\x82\xCD\x83t\x83H\x83\x8B\x83_\x82\xC5\x82\xB7\x81"
    "B\\n";
// "「%1%」は読み込めません。\n"
inline constexpr std::string_view kMsgArgUnreadable =
    "\x81u%1%\x81v\x82\xCD\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n";
// "「%1%」は通常のファイルではありません。\n" (a device, a pipe, a socket)
inline constexpr std::string_view kMsgArgNotFile =
    "\x81u%1%\x81v\x82\xCD\x92\xCA\x8F\xED\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\\n";
// "完了後、この画面を閉じる(&C)" (check box caption before the countdown)
inline constexpr std::string_view kCaptionClose =
    "\x8A\xAE\x97\xB9\x8C\xE3\x81"
    "A\x82\xB1\x82\xCC\x89\xE6\x96\xCA\x82\xF0\x95\xC2\x82\xB6\x82\xE9(&C)";
// "%1%秒後、この画面を閉じる(&C)" (check box caption while counting down; %1%: seconds left)
inline constexpr std::string_view kCaptionCountdown =
    "%1%\x95"
    "b\x8C\xE3\x81"
    "A\x82\xB1\x82\xCC\x89\xE6\x96\xCA\x82\xF0\x95\xC2\x82\xB6\x82\xE9(&C)";

}  // namespace tesvindo
