/*
 * Converts UTF-8 to UTF-16 in two passes, the first only measuring the length.
 */
#include "ui/window_win32/wide_text.h"

#include <windows.h>

namespace tesvindo {

std::wstring wideText(std::string_view utf8, bool crlf) {
  std::string bytes;
  if (crlf) {
    bytes.reserve(utf8.size());
    for (char c : utf8) {
      if (c == '\n') bytes += '\r';
      bytes += c;
    }
    utf8 = bytes;
  }
  // Returns early because MultiByteToWideChar() treats a size of 0 as an error.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

}  // namespace tesvindo
