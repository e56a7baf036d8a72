#pragma once
// The window's font by name (UTF-8), for every window front end.

#include <string_view>

namespace tesvindo {

// The character height of every text in the window, in pixels.
inline constexpr int kFontSize = 12;

// The face the window's texts are set in.
inline constexpr std::string_view kWindowFontFace = "ＭＳ Ｐゴシック";

// Japanese gothics that stand in for it where it is not installed, best first, under
// the family names font lists may report (the local, Japanese ones included).
inline constexpr std::string_view kGothicStandIns[] = {
    "IPAPGothic",   "IPA Pゴシック", "IPAGothic",        "IPAゴシック",       "VL PGothic",
    "VL Pゴシック", "TakaoPGothic",  "Noto Sans CJK JP", "Source Han Sans JP"};

}  // namespace tesvindo
