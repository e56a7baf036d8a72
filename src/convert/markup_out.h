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
// tag is its own match.
struct WrittenTag {
  std::size_t start, end, match;
};

// A text and the tags written into it, in the order of the text.
struct MarkupView {
  std::string_view text;
  std::span<const WrittenTag> tags;
};

struct MarkedText {
  std::string text;
  std::vector<WrittenTag> tags;

  MarkupView view() const { return {text, tags}; }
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

// Appends to a text and, when given a list, records in it every tag appended, with
// positions in that text and start and end tags paired. Without a list it only appends.
class MarkupOut {
 public:
  MarkupOut(std::string& text, std::vector<WrittenTag>* tags) : text_(text), tags_(tags) {}

  // Bytes that are no tag of their own: text, or the parts of a tag begun by startTag.
  void append(std::string_view bytes) { text_.append(bytes); }
  // A whole tag.
  void tag(std::string_view bytes, TagKind kind) {
    const std::size_t start = text_.size();
    text_.append(bytes);
    record(start, kind);
  }
  // A tag written in parts: startTag(head), then attribute values and other parts, then
  // endTag(tail).
  void startTag(std::string_view head) {
    tagStart_ = text_.size();
    text_.append(head);
  }
  void endTag(std::string_view tail, TagKind kind) {
    text_.append(tail);
    record(tagStart_, kind);
  }
  // Inside a tag: the bytes `r` of `in` as an attribute value holds them.
  void attribute(MarkupView in, Range r);
  // The bytes `r` of `in` with the tags in them; `r` holds whole elements only.
  void copy(MarkupView in, Range r);
  // Tag `k` of `in`.
  void copyTag(MarkupView in, std::size_t k);

 private:
  void record(std::size_t start, TagKind kind);

  std::string& text_;
  std::vector<WrittenTag>* tags_;
  std::vector<std::size_t> open_;  // start tags not yet paired, innermost last
  std::size_t tagStart_ = 0;
};

// Appends the author's `text` as an attribute value holds it: without tags (a "<"
// followed by a letter, "/", "!" or "?", up to the next ">" outside double quotes)
// and with every double quote written as "&quot;". Bytes are looked at one by one,
// since a quote that a broken character swallowed would still end the value.
void appendAttributeText(std::string& out, std::string_view text);

}  // namespace tesvindo
