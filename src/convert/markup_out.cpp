#include "convert/markup_out.h"

#include <algorithm>

namespace tesvindo {
namespace {

bool opensTag(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

// End of the author's tag that starts with "<" at k, behind its ">", or npos when the
// "<" starts no tag.
std::size_t authorTagEnd(std::string_view text, std::size_t k) {
  if (k + 1 >= text.size() || !opensTag(text[k + 1])) return std::string_view::npos;
  bool quoted = false;
  for (std::size_t i = k + 1; i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (text[i] == '>' && !quoted) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

TagKind kindOf(std::span<const WrittenTag> tags, std::size_t k) {
  if (tags[k].match == k) return TagKind::Empty;
  return tags[k].match > k ? TagKind::Start : TagKind::End;
}

// The first tag of `tags` that starts at or after `pos`.
std::size_t firstTagFrom(std::span<const WrittenTag> tags, std::size_t pos) {
  return static_cast<std::size_t>(
      std::lower_bound(tags.begin(), tags.end(), pos,
                       [](const WrittenTag& t, std::size_t p) { return t.start < p; }) -
      tags.begin());
}

}  // namespace

void appendAttributeText(std::string& out, std::string_view text) {
  if (text.find_first_of("<\"") == std::string_view::npos) {
    out.append(text);
    return;
  }
  std::size_t run = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '"') {
      out.append(text.substr(run, k - run)).append("&quot;");
      run = k + 1;
    } else if (text[k] == '<') {
      const std::size_t end = authorTagEnd(text, k);
      if (end == std::string_view::npos) continue;
      out.append(text.substr(run, k - run));
      run = end;
      k = end - 1;
    }
  }
  out.append(text.substr(run));
}

void MarkupOut::attribute(MarkupView in, Range r) {
  // Text only: the converter's tags go, and so do the author's in every stretch between.
  std::size_t from = r.from;
  for (std::size_t k = firstTagFrom(in.tags, r.from); k < in.tags.size() && in.tags[k].start < r.to;
       ++k) {
    appendAttributeText(text_, in.text.substr(from, in.tags[k].start - from));
    from = in.tags[k].end;
  }
  appendAttributeText(text_, in.text.substr(from, r.to - from));
}

void MarkupOut::copy(MarkupView in, Range r) {
  if (tags_ == nullptr) {
    text_.append(in.text.substr(r.from, r.to - r.from));
    return;
  }
  std::size_t from = r.from;
  for (std::size_t k = firstTagFrom(in.tags, r.from); k < in.tags.size() && in.tags[k].start < r.to;
       ++k) {
    text_.append(in.text.substr(from, in.tags[k].start - from));
    copyTag(in, k);
    from = in.tags[k].end;
  }
  text_.append(in.text.substr(from, r.to - from));
}

void MarkupOut::copyTag(MarkupView in, std::size_t k) {
  tag(in.text.substr(in.tags[k].start, in.tags[k].end - in.tags[k].start), kindOf(in.tags, k));
}

void MarkupOut::record(std::size_t start, TagKind kind) {
  if (tags_ == nullptr) return;
  const std::size_t index = tags_->size();
  tags_->push_back({start, text_.size(), index});
  if (kind == TagKind::Start) {
    open_.push_back(index);
  } else if (kind == TagKind::End && !open_.empty()) {
    (*tags_)[index].match = open_.back();
    (*tags_)[open_.back()].match = index;
    open_.pop_back();
  }
}

}  // namespace tesvindo
