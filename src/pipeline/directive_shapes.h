#pragma once
// Text shaped like a directive, "{: word(argument) :}", wherever it stands: what the
// author may have meant as one. The stages expand only what their patterns match; these
// shapes serve the warnings about what they left or could not place.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

struct DirectiveShape {
  std::size_t begin = 0, end = 0;  // "{:" to past ":}" in the line
  std::string word;                // the keyword or name before "(", blanks taken out
  std::string argument;            // between the parentheses; empty without them
  bool parenthesised = false;      // "word(argument)"; otherwise the inside is one word
  bool blanked = false;            // blanks stood before "(" or inside the word
  std::string writtenHead;         // as written from the word to "(", blanks and all
};

// The shapes on one line, left to right: "{:", optional blanks, a word of ASCII letters,
// digits, "-" and "_" (blanks inside or after it are taken note of), then either
// "(argument)" or nothing, optional blanks and ":}". "{:" counts at character
// boundaries only, so a trail byte "{" starts none, and a "{:" inside another
// directive's argument starts a shape of its own.
std::vector<DirectiveShape> directiveShapesOn(std::string_view line);

// True when `word` is one of the language's keywords.
bool isKeyword(std::string_view word);

// True when `shape` is a begin or end line's directive by its word ("begin-…", "end",
// "end-…"), whether or not the kind is one the language has.
bool isBlockWord(std::string_view word);

// True when `word` is a begin or end word of a kind the language lacks
// ("begin-exec-lop"): the structure check takes its directive for text.
bool isUnknownBlockWord(std::string_view word);

}  // namespace tesvindo
