#pragma once
// The directive openings ("{:") of a working text split into a finished front and a
// rest (StageText), counted by key, so that a replacement can be shown to meet the only
// occurrence of what it replaces without a search of the whole text. The key of an
// opening is its bytes through the first ":}" after it (short), or on through the line
// break that ends the next line (long), hashed; an occurrence of a text that holds an
// opening holds the same key at the same place, when the key lies within the text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/key_counts.h"

namespace tesvindo {

class OpeningIndex {
 public:
  // The openings whose "{" lies in [from, to) of `text` (the ":" may lie at `to`), whose
  // keys run on in `text`, enter (delta 1) or leave (-1) the rest.
  void countRest(std::string_view text, std::size_t from, std::size_t to, int delta);
  void clearRest() { rest_.clear(); }

  // The front, now `front`, was `was` bytes long before it grew.
  void frontGrew(std::string_view front, std::size_t was);
  // The front, `front`, is cut back to its first `k` bytes.
  void frontCut(std::string_view front, std::size_t k);
  void clearFront();

  // True when `found`, which begins the rest (`rest`, after `front`) and holds its first
  // opening at `opening`, occurs nowhere else in the text: neither in the rest nor in
  // the front, nor across the two. False when that cannot be shown.
  bool onlyOccurrence(std::string_view front, std::string_view rest, std::string_view found,
                      std::size_t opening) const;

 private:
  void countFrontKeys(std::string_view front, std::size_t at, int delta);
  // Counts the keys of the front's openings that now lie wholly within it.
  void keyFrontOpenings(std::string_view front);
  // Whether `found` also occurs with its opening at a front opening whose key still
  // takes bytes of the rest.
  bool unkeyedOpeningStarts(std::string_view front, std::string_view rest, std::string_view found,
                            std::size_t opening) const;

  // For every opening in the rest: how many start the same short key and the same long key.
  KeyCounts rest_;
  // Every opening of the front, in order. The keys of the first frontKeyed_ lie within
  // the front and are counted in frontKeys_; the keys of the others (always the last
  // ones) may still take bytes of the rest.
  std::vector<std::size_t> frontOpenings_;
  std::size_t frontKeyed_ = 0;
  KeyCounts frontKeys_;
};

}  // namespace tesvindo
