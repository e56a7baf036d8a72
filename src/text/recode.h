#pragma once
// Texts moved between UTF-8 and the Shift-JIS the pipeline works on. Characters that
// Shift-JIS cannot hold travel in the codes of a CarryTable.

#include <cstddef>
#include <string>
#include <string_view>

#include "text/carry_table.h"

namespace tesvindo {

// The substitute for a character that Shift-JIS cannot hold, where nothing carries it:
// 〓 (0x81 0xAC).
inline constexpr std::string_view kSjisSubstitute = "\x81\xAC";

// What utf8ToSjis met on its way.
struct Utf8Reading {
  std::size_t invalidLine = 0;      // line (from 1) of the first byte that is no UTF-8; 0: none
  std::size_t substituted = 0;      // characters written as kSjisSubstitute
  char32_t firstSubstituted = 0;    // the first of them
  std::size_t substitutedLine = 0;  // and its line
  bool full = false;                // `carry` had no code left: the text is cut there
};

// The Shift-JIS form of the UTF-8 `text`. A character with a code in code page 932 (one
// that decodes back to it) becomes that code; with `carry`, every other character, and
// every character of the user-defined area, gets the code `carry` gives it; without,
// it becomes its close form (cp932BestFit) where it has one, else kSjisSubstitute.
// Bytes that are no UTF-8 stand for U+FFFD, one each.
std::string utf8ToSjis(std::string_view text, CarryTable* carry, Utf8Reading& reading);

// The UTF-8 form of the Shift-JIS `text`. With `carry`, a code of the user-defined area
// is the character it carries (U+FFFD when it carries none); without, the area's own
// character. Bytes that hold no character of code page 932 become U+FFFD, one each.
std::string sjisToUtf8(std::string_view text, const CarryTable* carry);

// Gives every character of the user-defined area in the Shift-JIS `text` (which stands
// for U+E000-U+E757) the code that `carry` gives that character, so the text can meet
// texts whose other characters `carry` holds. False when `carry` has no code left.
bool carryUserDefined(std::string& text, CarryTable& carry);

// A path of the file system (UTF-8, as Linux names files) as a Shift-JIS message shows
// it, name by name (base/paths.h pathParts): a name that holds a byte above ASCII and
// is UTF-8 throughout in Shift-JIS, with the characters Shift-JIS lacks carried by
// `carry` (or, without one or when it is full, as kSjisSubstitute); any other name as
// it is.
std::string shownSystemPath(std::string_view path, CarryTable* carry);

// Line (from 1) on which the byte at `offset` of `text` stands, by the line rules.
std::size_t lineAt(std::string_view text, std::size_t offset);

}  // namespace tesvindo
