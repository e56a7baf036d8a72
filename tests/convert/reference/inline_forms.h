#pragma once
// The inline forms of ja2xhtml: the matches that each one's replace-all over a Shift-JIS
// text replaces, with their fields. The replacements are made in inline_markup.cpp.
//
// Each form is the pattern given below, matched character by character (a field never
// starts or ends inside a double-byte character), leftmost first, with greedy and lazy
// repetitions explored in Perl's order. WS stands for one space, tab or form feed. No
// form crosses a line break, and no field runs past the form's closing bracket.
// Written out by hand rather than run on the pattern engine so that a pass costs time
// linear in the text however long its lines and forms are, and never meets the
// engine's limits.

#include <string_view>
#include <vector>

#include "convert/reference/markup_scan.h"

namespace tesvindo::reference {

// Ruby: '[\t ]*(BASE+?)WS*〔WS*(READING+?)WS*〕', BASE any character but white space
// and ">", READING any but a line break and "〕", becomes
// '<ruby title="$2"><rb>$1</rb><rp>(</rp><rt>$2</rt><rp>)</rp></ruby>'.
std::vector<markup::FormMatch> rubyMatches(std::string_view text);

// Image: '【画像(?:：|:)+ *(F+?)WS*,WS*(F+?)WS*,WS*(\d+?)WS*,WS*(\d+?)WS*】', F any character
// but a line break and "】", becomes '<img src="$1" width="$3" height="$4" alt="$2" />'.
std::vector<markup::FormMatch> imageMatches(std::string_view text);

// Link with text: '【リンク(?:：|:)+ *(F+?)WS*,WS*(F+?)WS*】' becomes
// '<a href="$1" title="$2">$2</a>'.
std::vector<markup::FormMatch> linkTextMatches(std::string_view text);

// Link: '【リンク(?:：|:)+ *(F+?)WS*】' becomes '<a href="$1" title="$1">$1</a>'.
std::vector<markup::FormMatch> linkMatches(std::string_view text);

}  // namespace tesvindo::reference
