#pragma once
// The full-width characters of the ja2xhtml markup, as Shift-JIS bytes. Written as
// byte escapes so that no compiler source charset decides them.

#include <string_view>

namespace tesvindo::markup {

// Line markers.
inline constexpr std::string_view kVerticalLine = "\x81\x62";  // ｜
inline constexpr std::string_view kMiddleDot = "\x81\x45";     // ・
inline constexpr std::string_view kWhiteCircle = "\x81\x9B";   // ○
inline constexpr std::string_view kBlackCircle = "\x81\x9C";   // ●
inline constexpr std::string_view kWhiteSquare = "\x81\xA0";   // □
inline constexpr std::string_view kCircledOne = "\x87\x40";    // ①
inline constexpr std::string_view kBlackStar = "\x81\x9A";     // ★
inline constexpr std::string_view kFullColon = "\x81\x46";     // ：

// Header-cell sign inside table lines.
inline constexpr std::string_view kBlackSquare = "\x81\xA1";  // ■

// Inline forms.
inline constexpr std::string_view kRubyOpen = "\x81\x6B";                          // 〔
inline constexpr std::string_view kRubyClose = "\x81\x6C";                         // 〕
inline constexpr std::string_view kFormOpen = "\x81\x79";                          // 【
inline constexpr std::string_view kFormClose = "\x81\x7A";                         // 】
inline constexpr std::string_view kImageOpen = "\x81\x79\x89\xE6\x91\x9C";         // 【画像
inline constexpr std::string_view kLinkOpen = "\x81\x79\x83\x8A\x83\x93\x83\x4E";  // 【リンク
inline constexpr std::string_view kDiamond = "\x81\x9F";                           // ◆

}  // namespace tesvindo::markup
