/*
 * Appends text and tags to one string and, when a list is given, keeps that list in step with it.
 * New tags and copied ones both end in record, which pairs them by index and so needs them in text
 * order, a start tag before its end tag. Attribute values are built from the stretches between
 * recorded tags.
 */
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
  // A ">" inside double quotes does not end the tag: <a title="x>y"> ends at its last ">".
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
  // A start tag still unpaired counts as Start too, since kUnpaired is the largest index there is.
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
  std::size_t k = 0;
  while (k < text.size() && text[k] != '"' && text[k] != '<') ++k;
  if (k == text.size()) {
    out.append(text);
    return;
  }
  // Bytes from run up to k are accepted but not yet written. For a<b>"c the tag makes run 4, the
  // quote writes &quot; and makes it 5, and the tail adds c: a&quot;c.
  std::size_t run = 0;
  for (; k < text.size(); ++k) {
    if (text[k] == '"') {
      out.append(text.substr(run, k - run)).append("&quot;");
      run = k + 1;
    } else if (text[k] == '<') {
      const std::size_t end = authorTagEnd(text, k);
      // A "<" that opens no tag stays in the run and is written as it is.
      if (end == std::string_view::npos) continue;
      out.append(text.substr(run, k - run));
      run = end;
      k = end - 1;
    }
  }
  out.append(text.substr(run));
}

void MarkupOut::attributeAmongTags(MarkupView in, Range r) {
  // Text only: the converter's tags go, and so do the author's in every stretch between.
  const auto stretch = [&](std::string_view text) {
    if (in.plain) {
      text_.append(text);
    } else {
      appendAttributeText(text_, text);
    }
  };
  std::size_t from = r.from;
  for (std::size_t k = firstTagFrom(in.tags, r.from); k < in.tags.size() && in.tags[k].start < r.to;
       ++k) {
    stretch(in.text.substr(from, in.tags[k].start - from));
    from = in.tags[k].end;
  }
  // No tag may reach past r.to: from would then be the larger, and the unsigned length would wrap
  // and take in text behind the range.
  stretch(in.text.substr(from, r.to - from));
}

void MarkupOut::copyAmongTags(MarkupView in, Range r) {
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
  const std::size_t start = text_.size();
  text_.append(in.text.substr(in.tags[k].start, in.tags[k].end - in.tags[k].start));
  // Only the kind is carried over; the match is found anew, because indexes in the source list do
  // not hold in this one.
  if (tags_ != nullptr) record(start, text_.size(), kindOf(in.tags, k));
}

void MarkupOut::recordMarkup(std::string_view bytes) {
  const std::size_t at = text_.size();
  text_.append(bytes);
  // Quotes are not tracked here, so a tag in bytes may hold no ">" before its closing one.
  std::size_t open = 0;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] == '<') {
      open = k;
    } else if (bytes[k] == '>') {
      const TagKind kind = bytes[open + 1] == '/' ? TagKind::End
                           : bytes[k - 1] == '/'  ? TagKind::Empty
                                                  : TagKind::Start;
      record(at + open, at + k + 1, kind);
    }
  }
}

void MarkupOut::record(std::size_t start, std::size_t end, TagKind kind) {
  std::vector<WrittenTag>& tags = *tags_;
  const std::size_t index = tags.size();
  // For <a><b></b></a>, the tag at index 3 meets the end tag at 2, whose match is 1, jumps over
  // that element and pairs with 0. An end tag that finds no open start keeps its own index.
  tags.push_back({start, end, kind == TagKind::Start ? kUnpaired : index});
  if (kind != TagKind::End) return;
  // The start tag this one ends is the nearest unpaired one before it: step back over
  // whole elements and empty tags.
  std::size_t k = index;
  while (k > 0 && tags[k - 1].match != kUnpaired) k = std::min(k - 1, tags[k - 1].match);
  if (k == 0) return;
  tags[index].match = k - 1;
  tags[k - 1].match = index;
}

}  // namespace tesvindo
