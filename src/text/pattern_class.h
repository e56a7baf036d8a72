#pragma once
// Byte classes and escape sequences of the pattern dialect.

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>

namespace tesvindo {

// A set of byte values: the meaning of a bracket class or a class escape.
using ByteSet = std::bitset<256>;

// One escape sequence read from a pattern.
struct PatternEscape {
  enum class Kind { Byte, Class, WordBoundary, NotWordBoundary, BackReference };
  Kind kind = Kind::Byte;
  unsigned char byte = 0;  // Byte: the byte matched
  ByteSet set;             // Class: the bytes matched
  int group = 0;           // BackReference: the group number
  std::size_t length = 0;  // pattern bytes taken, the backslash included
};

// Reads the escape whose backslash is at `pos`. Inside brackets only bytes and classes
// exist ("\b" and "\1" are then the bytes "b" and "1"). Throws ERegExpr for a trailing
// backslash or a malformed "\x".
PatternEscape readEscape(std::string_view pattern, std::size_t pos, bool inBrackets);

// Reads the bracket class whose "[" is at `pos` into `set`; returns the offset just
// past its "]". Throws ERegExpr for a class without "]" or a reversed range.
std::size_t readBracket(std::string_view pattern, std::size_t pos, ByteSet& set, bool& negated);

// The bytes of the word class "\w": digits, ASCII letters and "_".
ByteSet wordBytes();

// PCRE2 class text for `set` (negated: every byte not in it), bytes written as \xHH.
// A negated class keeps its "^" so that case folding refuses both cases of a letter.
std::string byteSetPattern(const ByteSet& set, bool negated);

// PCRE2 text matching exactly byte `b`: letters and digits as they are, others as \xHH.
std::string literalBytePattern(unsigned char b);

}  // namespace tesvindo
