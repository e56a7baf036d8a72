#include "pipeline/fast/stage_text.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "base/bytes.h"
#include "pipeline/directive_syntax.h"
#include "pipeline/fast/opening_index.h"
#include "pipeline/import_trail.h"

namespace tesvindo {
namespace {

// The least the gap between front and rest grows by.
constexpr std::size_t kMinGap = 4096;

}  // namespace

StageText::StageText(std::string text, bool grows) : buf_(std::move(text)) {
  const std::size_t room = buf_.size() + buf_.size() / 4 + kMinGap;
  if (grows && buf_.capacity() < room) buf_.reserve(room);
  openings_.countRest(buf_, 0, buf_.size(), 1);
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

void StageText::advance(std::size_t n) {
  openings_.countRest(buf_, pos_, pos_ + n, -1);
  const std::size_t brace = rest().substr(0, n).rfind('{');
  if (brace != std::string_view::npos) lastBrace_ = frontEnd_ + brace;
  const std::size_t was = frontEnd_;
  if (pos_ != frontEnd_) std::memmove(buf_.data() + frontEnd_, buf_.data() + pos_, n);
  frontEnd_ += n;
  pos_ += n;
  openings_.frontGrew(front(), was);
}

void StageText::clearFront() {
  frontEnd_ = 0;
  lastBrace_ = std::string::npos;
  openings_.clearFront();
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
  openings_.countRest(buf_, pos_, pos_ + bytes.size(), 1);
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
  const bool alone = opening != std::string_view::npos && frontEndsOnBoundary() &&
                     found != replacement &&
                     openings_.onlyOccurrence(front(), rest(), found, opening);
  if (!alone) {
    if (watcher_ != nullptr) watcher_->rewritten();
    keepFound();
    return replaceEverywhere(found, replacement, budget, trail);
  }
  if (auto failure =
          budget.count(size() - found.size() + replacement.size(), found, replacement.size())) {
    return failure;
  }
  if (!replacement.empty()) keepFound();
  if (trail != nullptr) trail->replaced(frontEnd_, found.size());
  openings_.countRest(buf_, pos_, pos_ + found.size(), -1);
  pos_ += found.size();
  pushFront(replacement);
  if (watcher_ != nullptr) watcher_->replaced(*this, frontEnd_, found, replacement.size());
  return {};
}

StageResult StageText::replaceEverywhere(std::string_view found, std::string_view replacement,
                                         ExpansionBudget& budget, ImportTrail* trail) {
  // The exact replace-all over the whole text; the front stays when no occurrence
  // starts in it.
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
  openings_.clearRest();
  openings_.countRest(buf_, pos_, buf_.size(), 1);
  return failure;
}

void StageText::reopenBeginLine() { moveBack(beginLineResume(front())); }

void StageText::moveBack(std::size_t k) {
  if (k >= frontEnd_) return;
  openings_.frontCut(front(), k);
  // The bytes move across the gap to begin the rest.
  const std::size_t n = frontEnd_ - k;
  std::memmove(buf_.data() + pos_ - n, buf_.data() + k, n);
  frontEnd_ = k;
  pos_ -= n;
  if (lastBrace_ != std::string::npos && lastBrace_ >= k) {
    lastBrace_ = k == 0 ? std::string::npos : front().rfind('{', k - 1);
  }
  openings_.countRest(buf_, pos_, pos_ + n, 1);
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
  openings_.clearRest();
  return whole;
}

}  // namespace tesvindo
