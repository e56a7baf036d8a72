#include "pipeline/stage_text.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "base/bytes.h"
#include "pipeline/import_trail.h"

namespace tesvindo {
namespace {

constexpr std::size_t kMaxKeyBytes = 256;
constexpr std::uint64_t kLongSeed = 0x9e3779b97f4a7c15ULL;

bool isKeywordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

// End of the first ":}" that starts at or after `from`, or npos.
std::size_t closingEnd(std::string_view text, std::size_t from, std::size_t limit) {
  for (std::size_t k = from; k + 1 < limit; ++k) {
    if (text[k] == ':' && text[k + 1] == '}') return k + 2;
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

StageText::StageText(std::string text) : rest_(std::move(text)) {
  countOpenings(0, rest_.size(), 1);
}

void StageText::countOpenings(std::size_t from, std::size_t to, int delta) {
  const std::string_view text(rest_);
  for (std::size_t k = from; k < to;) {
    const void* hit = std::memchr(text.data() + k, '{', to - k);
    if (hit == nullptr) break;
    k = static_cast<const char*>(hit) - text.data();
    if (k + 1 < text.size() && text[k + 1] == ':') {
      for (const std::uint64_t key : {keyOf(text, k, false), keyOf(text, k, true)}) {
        auto& count = openings_[key];
        count += delta;
        if (count == 0) openings_.erase(key);
      }
    }
    ++k;
  }
}

void StageText::advance(std::size_t n) {
  countOpenings(pos_, pos_ + n, -1);
  const std::size_t brace = std::string_view(rest_).substr(pos_, n).rfind('{');
  if (brace != std::string_view::npos) lastBrace_ = front_.size() + brace;
  const std::size_t was = front_.size();
  front_.append(rest_, pos_, n);
  pos_ += n;
  // A "{" that ended the front may now be followed by its ":".
  for (std::size_t k = was > 0 ? was - 1 : 0; (k = front_.find("{:", k)) != std::string::npos;
       ++k) {
    frontOpenings_.push_back(k);
  }
  keyFrontOpenings();
}

void StageText::countFrontKeys(std::size_t at, int delta) {
  for (const std::uint64_t key : {keyOf(front_, at, false), keyOf(front_, at, true)}) {
    auto& count = frontKeys_[key];
    count += delta;
    if (count == 0) frontKeys_.erase(key);
  }
}

void StageText::keyFrontOpenings() {
  while (frontKeyed_ < frontOpenings_.size() && keyComplete(front_, frontOpenings_[frontKeyed_])) {
    countFrontKeys(frontOpenings_[frontKeyed_++], 1);
  }
}

void StageText::clearFront() {
  front_.clear();
  lastBrace_ = std::string::npos;
  frontOpenings_.clear();
  frontKeyed_ = 0;
  frontKeys_.clear();
}

void StageText::pushFront(std::string_view bytes) {
  if (pos_ < bytes.size()) {
    // Room for this and as much again, so that growing at the front stays linear.
    const std::size_t room = bytes.size() + (rest_.size() - pos_);
    rest_.insert(0, room, '\0');
    pos_ += room;
  }
  pos_ -= bytes.size();
  std::memcpy(rest_.data() + pos_, bytes.data(), bytes.size());
  countOpenings(pos_, pos_ + bytes.size(), 1);
}

bool StageText::frontEndsOnBoundary() const {
  std::size_t leads = 0;
  while (leads < front_.size() &&
         isLeadByte(static_cast<unsigned char>(front_[front_.size() - leads - 1]))) {
    ++leads;
  }
  return leads % 2 == 0;
}

StageResult StageText::replaceFront(std::string_view found, std::string_view replacement,
                                    ExpansionBudget& budget, ImportTrail* trail) {
  const std::string_view text(rest_);
  const std::size_t opening = found.find("{:");
  bool alone = opening != std::string_view::npos && frontEndsOnBoundary() && found != replacement;
  if (alone) {
    // A second occurrence of `found` holds, at the same offset, the same key, when the
    // key lies within `found`.
    const std::size_t at = pos_ + opening;
    const std::size_t foundEnd = pos_ + found.size();
    const bool isLong = keyEnd(text, at, true) <= foundEnd;
    if (isLong || keyEnd(text, at, false) <= foundEnd) {
      const std::uint64_t key = keyOf(text, at, isLong);
      const auto count = openings_.find(key);
      // The front may hold one too: a directive of the other form that was passed over,
      // or one whose key is not yet known.
      alone = count != openings_.end() && count->second == 1 && frontKeys_.count(key) == 0 &&
              frontKeyed_ == frontOpenings_.size();
    } else {
      alone = false;
    }
  }
  if (alone) {
    if (auto failure =
            budget.count(size() - found.size() + replacement.size(), found, replacement.size())) {
      return failure;
    }
    if (trail != nullptr) trail->replaced(front_.size(), found.size());
    countOpenings(pos_, pos_ + found.size(), -1);
    pos_ += found.size();
    pushFront(replacement);
    if (watcher_ != nullptr) watcher_->replaced(*this, front_.size(), found, replacement.size());
    return {};
  }
  if (watcher_ != nullptr) watcher_->rewritten();
  // The exact replace-all over the whole text; what lies before `found` stays.
  std::string whole = take();
  const std::size_t kept = front_.size();
  std::vector<std::size_t> replacedAt;
  if (auto failure =
          budget.replace(whole, found, replacement, trail != nullptr ? &replacedAt : nullptr)) {
    rest_ = std::move(whole);
    clearFront();
    pos_ = 0;
    openings_.clear();
    countOpenings(0, rest_.size(), 1);
    return failure;
  }
  // Each occurrence as one edit of the text that the edits before it left.
  for (std::size_t j = 0; j < replacedAt.size(); ++j) {
    trail->replaced(replacedAt[j] - j * found.size() + j * replacement.size(), found.size());
  }
  openings_.clear();
  if (whole.compare(0, kept, front_) == 0) {
    rest_ = whole.substr(kept);
  } else {
    clearFront();
    rest_ = std::move(whole);
  }
  pos_ = 0;
  countOpenings(0, rest_.size(), 1);
  return {};
}

void StageText::reopenBeginLine() {
  std::size_t k = front_.size();
  for (int letters = 0; letters < 24 && k > 0 && isKeywordByte(front_[k - 1]); ++letters) --k;
  while (k > 0 && !isWordByte(static_cast<unsigned char>(front_[k - 1]))) --k;
  moveBack(k);
}

void StageText::moveBack(std::size_t k) {
  if (k >= front_.size()) return;
  // Openings that leave the front, then those whose keys reach into what leaves.
  while (!frontOpenings_.empty() && frontOpenings_.back() + 1 >= k) {
    if (frontOpenings_.size() == frontKeyed_) {
      countFrontKeys(frontOpenings_.back(), -1);
      --frontKeyed_;
    }
    frontOpenings_.pop_back();
  }
  const std::string_view kept = std::string_view(front_).substr(0, k);
  while (frontKeyed_ > 0 && !keyComplete(kept, frontOpenings_[frontKeyed_ - 1])) {
    countFrontKeys(frontOpenings_[--frontKeyed_], -1);
  }
  const std::string moved = front_.substr(k);
  front_.resize(k);
  if (lastBrace_ != std::string::npos && lastBrace_ >= k) {
    lastBrace_ = k == 0 ? std::string::npos : front_.rfind('{', k - 1);
  }
  pushFront(moved);
}

void StageText::reopenDirective(std::string_view keyword, bool lineForm) {
  // Back over the indentation and the line break before `at`, in line form.
  const auto lineStart = [this, lineForm](std::size_t at) {
    if (!lineForm) return at;
    while (at > 0 && (front_[at - 1] == ' ' || front_[at - 1] == '\t')) --at;
    if (at > 0 && front_[at - 1] == '\n') {
      --at;
      if (at > 0 && front_[at - 1] == '\r') --at;
    }
    return at;
  };
  std::size_t k = lineStart(front_.size());
  if (lastBrace_ != std::string::npos) {
    // Whether the bytes from the "{" on are "{:", blanks, KEYWORD and "(", or a start of it.
    const std::string_view tail = std::string_view(front_).substr(lastBrace_ + 1);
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

std::size_t StageText::size() const { return front_.size() + rest_.size() - pos_; }

std::string StageText::copy() const {
  std::string whole;
  whole.reserve(size());
  whole.append(front_);
  whole.append(rest_, pos_, std::string::npos);
  return whole;
}

std::string StageText::take() {
  std::string whole;
  whole.reserve(size());
  whole.append(front_);
  whole.append(rest_, pos_, std::string::npos);
  return whole;
}

}  // namespace tesvindo
