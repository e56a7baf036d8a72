#include "pipeline/fast/stage_text.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "base/bytes.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/import_trail.h"

namespace tesvindo {
namespace {

constexpr std::size_t kMaxKeyBytes = 256;
constexpr std::uint64_t kLongSeed = 0x9e3779b97f4a7c15ULL;
// The least the gap between front and rest grows by.
constexpr std::size_t kMinGap = 4096;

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

StageText::StageText(std::string text, bool grows) : buf_(std::move(text)) {
  const std::size_t room = buf_.size() + buf_.size() / 4 + kMinGap;
  if (grows && buf_.capacity() < room) buf_.reserve(room);
  countOpenings(0, buf_.size(), 1);
}

std::string_view StageText::front() const { return std::string_view(buf_).substr(0, frontEnd_); }

std::string_view StageText::whole() const {
  closeGap();
  return buf_;
}

void StageText::closeGap() const {
  if (pos_ == frontEnd_) return;
  std::memmove(buf_.data() + frontEnd_, buf_.data() + pos_, buf_.size() - pos_);
  buf_.resize(buf_.size() - (pos_ - frontEnd_));
  pos_ = frontEnd_;
}

void StageText::countOpenings(std::size_t from, std::size_t to, int delta) {
  const std::string_view text(buf_);
  // The openings whose "{" lies in [from, to); the ":" may lie at `to`.
  const std::string_view scope = text.substr(0, std::min(to + 1, text.size()));
  for (std::size_t k = scope.find(kOpening, from); k != std::string_view::npos;
       k = scope.find(kOpening, k + 1)) {
    for (const std::uint64_t key : {keyOf(text, k, false), keyOf(text, k, true)}) {
      openings_.add(key, delta);
    }
  }
}

void StageText::advance(std::size_t n) {
  countOpenings(pos_, pos_ + n, -1);
  const std::size_t brace = rest().substr(0, n).rfind('{');
  if (brace != std::string_view::npos) lastBrace_ = frontEnd_ + brace;
  const std::size_t was = frontEnd_;
  if (pos_ != frontEnd_) std::memmove(buf_.data() + frontEnd_, buf_.data() + pos_, n);
  frontEnd_ += n;
  pos_ += n;
  // A "{" that ended the front may now be followed by its ":".
  const std::string_view front = this->front();
  for (std::size_t k = was > 0 ? was - 1 : 0; (k = front.find(kOpening, k)) != std::string::npos;
       ++k) {
    frontOpenings_.push_back(k);
  }
  keyFrontOpenings();
}

void StageText::countFrontKeys(std::size_t at, int delta) {
  for (const std::uint64_t key : {keyOf(front(), at, false), keyOf(front(), at, true)}) {
    frontKeys_.add(key, delta);
  }
}

void StageText::keyFrontOpenings() {
  while (frontKeyed_ < frontOpenings_.size() && keyComplete(front(), frontOpenings_[frontKeyed_])) {
    countFrontKeys(frontOpenings_[frontKeyed_++], 1);
  }
}

void StageText::clearFront() {
  frontEnd_ = 0;
  lastBrace_ = std::string::npos;
  frontOpenings_.clear();
  frontKeyed_ = 0;
  frontKeys_.clear();
}

void StageText::widenGap(std::size_t n) {
  const std::size_t gap = pos_ - frontEnd_;
  if (gap >= n) return;
  // A quarter of the rest more than needed: the rest moves once per that much growth,
  // which keeps growing linear, and the gap stays a small part of the text.
  const std::size_t restSize = buf_.size() - pos_;
  const std::size_t grow = n - gap + restSize / 4 + kMinGap;
  if (buf_.capacity() < buf_.size() + grow) {
    std::string wider;
    wider.reserve(buf_.size() + grow + restSize / 4);
    wider.append(buf_, 0, frontEnd_);
    wider.append(pos_ + grow - frontEnd_, '\0');
    wider.append(buf_, pos_, std::string::npos);
    buf_ = std::move(wider);
  } else {
    buf_.insert(pos_, grow, '\0');
  }
  pos_ += grow;
}

void StageText::pushFront(std::string_view bytes) {
  widenGap(bytes.size());
  pos_ -= bytes.size();
  std::memcpy(buf_.data() + pos_, bytes.data(), bytes.size());
  countOpenings(pos_, pos_ + bytes.size(), 1);
}

bool StageText::frontEndsOnBoundary() const {
  std::size_t leads = 0;
  while (leads < frontEnd_ && isLeadByte(static_cast<unsigned char>(buf_[frontEnd_ - leads - 1]))) {
    ++leads;
  }
  return leads % 2 == 0;
}

StageResult StageText::replaceFront(std::string_view found, std::string_view replacement,
                                    ExpansionBudget& budget, ImportTrail* trail) {
  // `found` may view the rest's start itself: it is copied before bytes it views are
  // overwritten or moved, which a removal in place never does.
  std::string foundCopy;
  const std::less<const char*> before;
  const bool viewsText =
      !before(found.data(), buf_.data()) && before(found.data(), buf_.data() + buf_.size());
  const auto keepFound = [&] {
    if (!viewsText) return;
    foundCopy.assign(found);
    found = foundCopy;
  };
  const std::size_t opening = found.find(kOpening);
  bool alone = opening != std::string_view::npos && frontEndsOnBoundary() && found != replacement;
  if (alone) {
    // A second occurrence of `found` holds, at the same offset, the same key, when the
    // key lies within `found`.
    const std::string_view text(buf_);
    const std::size_t at = pos_ + opening;
    const std::size_t foundEnd = pos_ + found.size();
    const bool isLong = keyEnd(text, at, true) <= foundEnd;
    if (isLong || keyEnd(text, at, false) <= foundEnd) {
      const std::uint64_t key = keyOf(text, at, isLong);
      // The front may hold one too: a directive of the other form that was passed over,
      // or one whose key is not yet known.
      alone = openings_.count(key) == 1 && frontKeys_.count(key) == 0 &&
              !unkeyedOpeningStarts(found, opening);
    } else {
      alone = false;
    }
  }
  if (alone) {
    if (auto failure =
            budget.count(size() - found.size() + replacement.size(), found, replacement.size())) {
      return failure;
    }
    if (!replacement.empty()) keepFound();
    if (trail != nullptr) trail->replaced(frontEnd_, found.size());
    countOpenings(pos_, pos_ + found.size(), -1);
    pos_ += found.size();
    pushFront(replacement);
    if (watcher_ != nullptr) watcher_->replaced(*this, frontEnd_, found, replacement.size());
    return {};
  }
  if (watcher_ != nullptr) watcher_->rewritten();
  // The exact replace-all over the whole text; the front stays when no occurrence
  // starts in it.
  keepFound();
  closeGap();
  const std::size_t kept = frontEnd_;
  std::vector<std::size_t> replacedAt;
  const StageResult failure = budget.replace(buf_, found, replacement, &replacedAt);
  if (!failure && trail != nullptr) {
    // Each occurrence as one edit of the text that the edits before it left.
    for (std::size_t j = 0; j < replacedAt.size(); ++j) {
      trail->replaced(replacedAt[j] - j * found.size() + j * replacement.size(), found.size());
    }
  }
  if (failure || (!replacedAt.empty() && replacedAt.front() < kept)) clearFront();
  pos_ = frontEnd_;
  openings_.clear();
  countOpenings(pos_, buf_.size(), 1);
  return failure;
}

bool StageText::unkeyedOpeningStarts(std::string_view found, std::size_t opening) const {
  for (std::size_t j = frontKeyed_; j < frontOpenings_.size(); ++j) {
    if (frontOpenings_[j] < opening) continue;
    const std::size_t start = frontOpenings_[j] - opening;
    const std::string_view front = this->front().substr(start);
    const std::size_t inFront = std::min(front.size(), found.size());
    if (front.substr(0, inFront) == found.substr(0, inFront) &&
        rest().substr(0, found.size() - inFront) == found.substr(inFront)) {
      return true;
    }
  }
  return false;
}

void StageText::reopenBeginLine() { moveBack(beginLineResume(front())); }

void StageText::moveBack(std::size_t k) {
  if (k >= frontEnd_) return;
  // Openings that leave the front, then those whose keys reach into what leaves.
  while (!frontOpenings_.empty() && frontOpenings_.back() + 1 >= k) {
    if (frontOpenings_.size() == frontKeyed_) {
      countFrontKeys(frontOpenings_.back(), -1);
      --frontKeyed_;
    }
    frontOpenings_.pop_back();
  }
  const std::string_view kept = front().substr(0, k);
  while (frontKeyed_ > 0 && !keyComplete(kept, frontOpenings_[frontKeyed_ - 1])) {
    countFrontKeys(frontOpenings_[--frontKeyed_], -1);
  }
  // The bytes move across the gap to begin the rest.
  const std::size_t n = frontEnd_ - k;
  std::memmove(buf_.data() + pos_ - n, buf_.data() + k, n);
  frontEnd_ = k;
  pos_ -= n;
  if (lastBrace_ != std::string::npos && lastBrace_ >= k) {
    lastBrace_ = k == 0 ? std::string::npos : front().rfind('{', k - 1);
  }
  countOpenings(pos_, pos_ + n, 1);
}

void StageText::reopenDirective(std::string_view keyword, bool lineForm) {
  const std::string_view front = this->front();
  // Back over the indentation and the line break before `at`, in line form.
  const auto lineStart = [front, lineForm](std::size_t at) {
    if (!lineForm) return at;
    while (at > 0 && (front[at - 1] == ' ' || front[at - 1] == '\t')) --at;
    if (at > 0 && front[at - 1] == '\n') {
      --at;
      if (at > 0 && front[at - 1] == '\r') --at;
    }
    return at;
  };
  std::size_t k = lineStart(front.size());
  if (lastBrace_ != std::string::npos) {
    // Whether the bytes from the "{" on are "{:", blanks, KEYWORD and "(", or a start of it.
    const std::string_view tail = front.substr(lastBrace_ + 1);
    std::size_t i = 0;
    bool fits = tail.empty() || tail[0] == ':';
    if (fits) {
      i = tail.empty() ? 0 : 1;
      while (i < tail.size() && tail[i] == ' ') ++i;
      const std::string opening = std::string(keyword) + "(";
      const std::string_view after = tail.substr(i);
      const std::size_t common = std::min(after.size(), opening.size());
      fits = after.substr(0, common) == std::string_view(opening).substr(0, common);
    }
    if (fits) k = std::min(k, lineStart(lastBrace_));
  }
  moveBack(k);
}

std::size_t StageText::size() const { return frontEnd_ + buf_.size() - pos_; }

std::string StageText::take() {
  closeGap();
  std::string whole = std::move(buf_);
  buf_.clear();
  pos_ = 0;
  clearFront();
  openings_.clear();
  return whole;
}

}  // namespace tesvindo
