#pragma once
// The reference writes the markup's signs, patterns and templates as UTF-8 literals, as
// the markup's tables print them, and works with their Shift-JIS bytes.

#include <string>
#include <string_view>

namespace tesvindo::reference {

// The Shift-JIS bytes of a UTF-8 literal whose characters code page 932 holds.
std::string sjis(std::u8string_view text);

}  // namespace tesvindo::reference
