#pragma once
// Windows only: the conversions at the system's boundary, for the other Windows code
// (the entry point, the window, the tests' helpers). Byte strings are code page 932 or
// UTF-8; wide strings exist only to be handed to the system.

#include <string>
#include <string_view>

namespace tesvindo::platform {

inline constexpr unsigned kCodePage932 = 932;
inline constexpr unsigned kCodePageUtf8 = 65001;

// The UTF-16 form of `bytes` in `codePage`; false when they hold a sequence it lacks.
bool toWide(std::string_view bytes, unsigned codePage, std::wstring& wide);

// The bytes of `wide` in `codePage`; false when a character has no exact form there.
bool fromWide(std::wstring_view wide, unsigned codePage, std::string& bytes);

// The wide form of a path or an argument, name by name: a name whose bytes are UTF-8
// throughout as UTF-8, any other as code page 932. Empty for one that holds a zero byte
// or a name that neither decodes.
std::wstring widePath(std::string_view path);

// The form of `path` the W functions of files get: its wide form, and for a path of 248
// characters or more the long form ("\\?\C:\...", "\\?\UNC\server\share\..."),
// absolute and resolved, so that the system's limit of 260 characters does not apply.
// Empty where widePath is.
std::wstring systemPath(std::string_view path);

// The bytes of a path or argument the system gives: code page 932 where it can write
// every character, else UTF-8; a code page 932 name that would read as UTF-8 in UTF-8.
std::string narrowPath(std::wstring_view wide);

}  // namespace tesvindo::platform
