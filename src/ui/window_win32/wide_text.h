#pragma once
// Texts for the Win32 API: UTF-16 made from the UTF-8 the form model shows.

#include <string>
#include <string_view>

namespace tesvindo {

// The UTF-16 form of the UTF-8 text `utf8`; with `crlf`, every LF becomes CR LF, as
// a multi-line edit control breaks its lines.
std::wstring wideText(std::string_view utf8, bool crlf = false);

}  // namespace tesvindo
