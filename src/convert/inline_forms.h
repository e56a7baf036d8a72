#pragma once
// The inline forms of ja2xhtml, each a replace-all over a Shift-JIS text that appends
// its result to `out`, recording there the tags it writes and copies when `out` keeps a
// record. The tags that earlier forms wrote into the text are read as form_runs.h says:
// a form takes whole elements or none, and their content is searched on its own.
// Every attribute value holds the text of its field only, as appendAttributeText
// writes it.
//
// Each form is the pattern given below, matched character by character (a field never
// starts or ends inside a double-byte character), leftmost first, with greedy and lazy
// repetitions explored in Perl's order. WS stands for one space, tab or form feed. No
// form crosses a line break, and no field runs past the form's closing bracket.
// Written out by hand rather than run on the pattern engine so that a pass costs time
// linear in the text however long its lines and forms are, and never meets the
// engine's limits.

#include <string_view>

#include "convert/form_runs.h"
#include "convert/markup_out.h"

namespace tesvindo {

using markup::RunMasks;

// Ruby: '[\t ]*(BASE+?)WS*〔WS*(READING+?)WS*〕', BASE any character but white space
// and ">", READING any but a line break and "〕", becomes
// '<ruby title="$2"><rb>$1</rb><rp>(</rp><rt>$2</rt><rp>)</rp></ruby>'.
void rubyForms(MarkupView in, MarkupOut& out, RunMasks& masks);

// Image: '【画像(?:：|:)+ *(F+?)WS*,WS*(F+?)WS*,WS*(\d+?)WS*,WS*(\d+?)WS*】', F any character
// but a line break and "】", becomes '<img src="$1" width="$3" height="$4" alt="$2" />'.
void imageForms(MarkupView in, MarkupOut& out, RunMasks& masks);

// Link with text: '【リンク(?:：|:)+ *(F+?)WS*,WS*(F+?)WS*】' becomes
// '<a href="$1" title="$2">$2</a>'.
void linkTextForms(MarkupView in, MarkupOut& out, RunMasks& masks);

// Link: '【リンク(?:：|:)+ *(F+?)WS*】' becomes '<a href="$1" title="$1">$1</a>'.
void linkForms(MarkupView in, MarkupOut& out, RunMasks& masks);

}  // namespace tesvindo
