#pragma once
// Faults of the converter's inline forms that are known and not mended yet. The
// ja2xhtml target tolerates a broken output only when the same input with these
// faults' triggers taken out converts cleanly, so the fuzzer goes on finding other
// faults in the same inputs. A form here is a link or an image from its "【" to its
// "】", or a ruby from the start of its base to its "〕", on one line.

#include <string>
#include <string_view>

namespace tesvindo::fuzz {

// One bit per class; the name in quotes is the one TESVINDO_FUZZ_TOLERATE lists.
enum KnownFault : unsigned {
  // "cells": a tab inside a form on a table line ("□"): the cell conversion writes
  // "</td><td>" into the form's fields, so tags land in its attributes and its
  // content closes the cell.
  kCellsInForm = 1,
  // "quotes": a '"' in a form's field ends its attribute value early.
  kQuoteInForm = 2,
  // "overlap": forms that overlap on a line, such as a link in a link's text, a ruby
  // in a link, or a ruby whose base takes the "】" that closes a link: the forms are
  // replaced one kind after the other, so the markup of one lands in the fields, and
  // the attributes, of another.
  kOverlappingForms = 4,
  // "diamond": a "◆" in a form's field: its "<br />" lands in an attribute value.
  kDiamondInForm = 8,
};

// The classes tolerated when TESVINDO_FUZZ_TOLERATE is not set: each class leaves
// this list once the converter is mended, and its check is then always on.
inline constexpr unsigned kToleratedByDefault =
    kCellsInForm | kQuoteInForm | kOverlappingForms | kDiamondInForm;

// The classes tolerated: those named in TESVINDO_FUZZ_TOLERATE (comma-separated;
// "none" for none), or kToleratedByDefault when it is not set. Exits on an unknown name.
unsigned toleratedFaults();

// `text` with the triggers of `classes` taken out of every form, byte for byte as long:
// a quote becomes an apostrophe, a tab a space, "◆" becomes "◇", and of two forms
// that overlap, the "【" or "〔" of the one that starts later becomes "［" or "（".
std::string withoutTriggers(std::string_view text, unsigned classes);

}  // namespace tesvindo::fuzz
