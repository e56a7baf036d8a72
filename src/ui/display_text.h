#pragma once
// Shift-JIS texts turned into UTF-8 for display only; files keep their bytes.

#include <string>
#include <string_view>

namespace tesvindo {

class CarryTable;

// UTF-8 form of a Shift-JIS (code page 932) text, with CR LF and lone CR turned into
// LF. A byte sequence code page 932 cannot decode becomes U+FFFD. With `carried` (a
// UTF-8 run's table, not empty), each code of the user-defined area shows the character
// it carries (U+FFFD when it carries none).
std::string displayText(std::string_view sjis, const CarryTable* carried = nullptr);

// A path of the file system as it shows, name by name: a UTF-8 name (as Linux names
// files) as it is, any other as displayText shows Shift-JIS.
std::string displayPath(std::string_view path);

}  // namespace tesvindo
