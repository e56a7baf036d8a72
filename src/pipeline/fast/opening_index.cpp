#include "pipeline/fast/opening_index.h"

#include <algorithm>
#include <functional>

#include "pipeline/directive_syntax.h"

namespace tesvindo {
namespace {

constexpr std::size_t kMaxKeyBytes = 256;
constexpr std::uint64_t kLongSeed = 0x9e3779b97f4a7c15ULL;
// End of the first closing ":}" that starts at or after `from`, or npos.
std::size_t closingEnd(std::string_view text, std::size_t from, std::size_t limit) {
  static_assert(kClosing.size() == 2);
  for (std::size_t k = from; k + 1 < limit; ++k) {
    if (text[k] == kClosing[0] && text[k + 1] == kClosing[1]) return k + 2;
  }
  return std::string_view::npos;
}

// End of the key of the "{:" at `at`: through the first ":}" after it (short), or on
// through the line break that ends the next line (long: inside a block, that is still
// within the block's whole text); never more than kMaxKeyBytes. `complete`, when
// given, tells whether the key ended before `text` did: bytes after `text` cannot
// change it.
std::size_t keyEnd(std::string_view text, std::size_t at, bool isLong, bool* complete = nullptr) {
  const std::size_t limit = std::min(text.size(), at + kMaxKeyBytes);
  const bool cut = text.size() < at + kMaxKeyBytes;
  std::size_t end = closingEnd(text, at + 2, limit);
  if (end == std::string_view::npos) {
    if (complete != nullptr) *complete = !cut;
    return limit;
  }
  int breaks = 0;
  while (isLong && end < limit && breaks < 2) {
    if (text[end++] == '\n') ++breaks;
  }
  if (complete != nullptr) *complete = !isLong || breaks == 2 || !cut;
  return end;
}

bool keyComplete(std::string_view text, std::size_t at) {
  bool complete = false;
  keyEnd(text, at, true, &complete);
  if (!complete) return false;
  keyEnd(text, at, false, &complete);
  return complete;
}

std::uint64_t keyOf(std::string_view text, std::size_t at, bool isLong) {
  const std::uint64_t hash =
      std::hash<std::string_view>()(text.substr(at, keyEnd(text, at, isLong) - at));
  return isLong ? hash ^ kLongSeed : hash;
}

}  // namespace

void OpeningIndex::countRest(std::string_view text, std::size_t from, std::size_t to, int delta) {
  const std::string_view scope = text.substr(0, std::min(to + 1, text.size()));
  for (std::size_t k = scope.find(kOpening, from); k != std::string_view::npos;
       k = scope.find(kOpening, k + 1)) {
    for (const std::uint64_t key : {keyOf(text, k, false), keyOf(text, k, true)}) {
      rest_.add(key, delta);
    }
  }
}

void OpeningIndex::frontGrew(std::string_view front, std::size_t was) {
  // A "{" that ended the front may now be followed by its ":".
  for (std::size_t k = was > 0 ? was - 1 : 0; (k = front.find(kOpening, k)) != std::string::npos;
       ++k) {
    frontOpenings_.push_back(k);
  }
  keyFrontOpenings(front);
}

void OpeningIndex::frontCut(std::string_view front, std::size_t k) {
  // Openings that leave the front, then those whose keys reach into what leaves.
  while (!frontOpenings_.empty() && frontOpenings_.back() + 1 >= k) {
    if (frontOpenings_.size() == frontKeyed_) {
      countFrontKeys(front, frontOpenings_.back(), -1);
      --frontKeyed_;
    }
    frontOpenings_.pop_back();
  }
  const std::string_view kept = front.substr(0, k);
  while (frontKeyed_ > 0 && !keyComplete(kept, frontOpenings_[frontKeyed_ - 1])) {
    countFrontKeys(front, frontOpenings_[--frontKeyed_], -1);
  }
}

void OpeningIndex::clearFront() {
  frontOpenings_.clear();
  frontKeyed_ = 0;
  frontKeys_.clear();
}

void OpeningIndex::countFrontKeys(std::string_view front, std::size_t at, int delta) {
  for (const std::uint64_t key : {keyOf(front, at, false), keyOf(front, at, true)}) {
    frontKeys_.add(key, delta);
  }
}

void OpeningIndex::keyFrontOpenings(std::string_view front) {
  while (frontKeyed_ < frontOpenings_.size() && keyComplete(front, frontOpenings_[frontKeyed_])) {
    countFrontKeys(front, frontOpenings_[frontKeyed_++], 1);
  }
}

bool OpeningIndex::onlyOccurrence(std::string_view front, std::string_view rest,
                                  std::string_view found, std::size_t opening) const {
  // A second occurrence of `found` holds, at the same offset, the same key, when the
  // key lies within `found` and ended there on its own: a key that the end of the text
  // cut short may run on in the other occurrence.
  const auto keyWithin = [&](bool isLong) {
    bool complete = false;
    return keyEnd(rest, opening, isLong, &complete) <= found.size() && complete;
  };
  const bool isLong = keyWithin(true);
  if (!isLong && !keyWithin(false)) return false;
  const std::uint64_t key = keyOf(rest, opening, isLong);
  // The front may hold one too: a directive of the other form that was passed over, or
  // one whose key is not yet known.
  return rest_.count(key) == 1 && frontKeys_.count(key) == 0 &&
         !unkeyedOpeningStarts(front, rest, found, opening);
}

bool OpeningIndex::unkeyedOpeningStarts(std::string_view front, std::string_view rest,
                                        std::string_view found, std::size_t opening) const {
  for (std::size_t j = frontKeyed_; j < frontOpenings_.size(); ++j) {
    if (frontOpenings_[j] < opening) continue;
    const std::string_view tail = front.substr(frontOpenings_[j] - opening);
    const std::size_t inFront = std::min(tail.size(), found.size());
    if (tail.substr(0, inFront) == found.substr(0, inFront) &&
        rest.substr(0, found.size() - inFront) == found.substr(inFront)) {
      return true;
    }
  }
  return false;
}

}  // namespace tesvindo
