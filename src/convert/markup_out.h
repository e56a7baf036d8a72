#pragma once
// Text that the inline pass writes, with a record of the tags the converter wrote into
// it. A later form reads the record to tell those tags from the author's own text: it
// never starts inside one, it takes a whole element or none of it, and an attribute
// value made from its fields holds their text only.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo {

// A tag the converter wrote, the bytes [start, end) of its text. `match` is the index
// of the end tag of a start tag and of the start tag of an end tag; an empty element's
// tag is its own match, and a start tag not yet ended has kUnpaired.
struct WrittenTag {
  std::size_t start, end, match;
};
inline constexpr std::size_t kUnpaired = static_cast<std::size_t>(-1);

// A text and the tags written into it, in the order of the text. `plain` promises
// that the text outside those tags holds no "<", "&" or '"', so that an attribute
// value made from it is the text as it stands.
struct MarkupView {
  std::string_view text;
  std::span<const WrittenTag> tags;
  bool plain = false;
};

struct MarkedText {
  std::string text;
  std::vector<WrittenTag> tags;

  MarkupView view(bool plain) const { return {text, tags, plain}; }
  void clear() {
    text.clear();
    tags.clear();
  }
};

// The bytes [from, to) of a text.
struct Range {
  std::size_t from = 0, to = 0;
};

inline std::string_view bytesOf(MarkupView in, Range r) {
  return in.text.substr(r.from, r.to - r.from);
}

enum class TagKind { Start, End, Empty };

// Appends the author's `text` as an attribute value holds it, well-formed whatever the
// text: without tags (a "<" followed by a letter, "/", "!" or "?", up to the next ">"
// outside double quotes), every other "<" written as "&lt;", every "&" that begins no
// reference ("&name;", "&#123;", "&#x1F;") where it is written (a tag behind it ends
// it) as "&amp;", and every double quote as "&quot;"; a ">" stays. Every attribute
// value made of the author's text goes through here.
void appendAttributeText(std::string& out, std::string_view text);

// Appends to a text and, when given a list, records in it every tag appended, with
// positions in that text and start and end tags paired. Without a list it only appends.
class MarkupOut {
 public:
  MarkupOut(std::string& text, std::vector<WrittenTag>* tags) : text_(text), tags_(tags) {}

  // Bytes that are no tag of their own: text, or the parts of a tag begun by startTag.
  void append(std::string_view bytes) { text_.append(bytes); }
  // Markup the converter writes: whole tags, and text between them (as in
  // "<rp>(</rp>"); a tag is a start tag, an end tag ("</...") or empty (".../>").
  void markup(std::string_view bytes) {
    if (tags_ == nullptr) {
      text_.append(bytes);
    } else {
      recordMarkup(bytes);
    }
  }
  // A tag written in parts: startTag(head), then attribute values and other parts, then
  // endTag(tail).
  void startTag(std::string_view head) {
    tagStart_ = text_.size();
    text_.append(head);
  }
  void endTag(std::string_view tail, TagKind kind) {
    text_.append(tail);
    if (tags_ != nullptr) record(tagStart_, text_.size(), kind);
  }
  // Inside a tag: the bytes `r` of `in` as an attribute value holds them.
  void attribute(MarkupView in, Range r) {
    if (in.plain && in.tags.empty()) {
      text_.append(bytesOf(in, r));
    } else if (in.tags.empty()) {
      appendAttributeText(text_, bytesOf(in, r));
    } else {
      attributeAmongTags(in, r);
    }
  }
  // The bytes `r` of `in` with the tags in them; `r` holds whole elements only.
  void copy(MarkupView in, Range r) {
    if (tags_ == nullptr || in.tags.empty()) {
      text_.append(bytesOf(in, r));
    } else {
      copyAmongTags(in, r);
    }
  }
  // Tag `k` of `in`.
  void copyTag(MarkupView in, std::size_t k);

 private:
  // Records the tag [start, end) of the text, pairing an end tag with its start tag.
  void record(std::size_t start, std::size_t end, TagKind kind);
  void recordMarkup(std::string_view bytes);
  void attributeAmongTags(MarkupView in, Range r);
  void copyAmongTags(MarkupView in, Range r);

  std::string& text_;
  std::vector<WrittenTag>* tags_;
  std::size_t tagStart_ = 0;
};
}  // namespace tesvindo
