#include "text/pattern_translate.h"

#include <algorithm>
#include <array>

#include "text/pattern_class.h"
#include "text/pattern_error.h"

namespace tesvindo {
namespace {

constexpr int kMaxGroups = 14;
constexpr unsigned kMaxCount = 65535;  // PCRE2's limit for counted repetition

// "^" and "$" with multi-line on: a CR LF pair, a lone CR and a lone LF each end a line.
constexpr std::string_view kLineStart = "(?:\\A|(?<=\\n)|(?<=\\r)(?!\\n))";
constexpr std::string_view kLineEnd = "(?:\\z|(?=\\r)|(?<!\\r)(?=\\n))";

// The group openers that begin with "(?", and what each one is.
struct Opener {
  std::string_view text;
  bool group;       // opens a group that ")" closes (else an inline flag)
  bool repeatable;  // the closed group may take a quantifier
};
constexpr std::array<Opener, 9> kOpeners{{
    {"(?:", true, true},
    {"(?i:", true, true},
    {"(?-i:", true, true},
    {"(?=", true, false},
    {"(?!", true, false},
    {"(?<=", true, false},
    {"(?<!", true, false},
    {"(?i)", false, false},
    {"(?-i)", false, false},
}};

// What a quantifier at the current position would apply to.
enum class Last { Nothing, Item, Quantified, Lazy };

struct OpenGroup {
  std::size_t pos;
  bool repeatable;
};

// Reads the digits at k and moves k past them; values above kMaxCount come out as
// kMaxCount + 1.
unsigned readNumber(std::string_view p, std::size_t& k) {
  unsigned value = 0;
  for (; k < p.size() && p[k] >= '0' && p[k] <= '9'; ++k) {
    value = std::min(value * 10 + (p[k] - '0'), kMaxCount + 1);
  }
  return value;
}

// Length of a well-formed "{n}", "{n,}" or "{n,m}" at pos (0 if there is none) and its
// PCRE2 form.
std::size_t readCount(std::string_view p, std::size_t pos, std::string& pcre) {
  std::size_t k = pos + 1;
  const std::size_t first = k;
  const unsigned low = readNumber(p, k);
  if (k == first) return 0;
  unsigned high = low;
  bool bounded = true;
  if (k < p.size() && p[k] == ',') {
    const std::size_t second = ++k;
    high = readNumber(p, k);
    bounded = k > second;
  }
  if (k >= p.size() || p[k] != '}') return 0;
  if (low > kMaxCount || (bounded && (high > kMaxCount || high < low))) {
    throwPatternError("invalid counted repetition", pos);
  }
  pcre = "{" + std::to_string(low) + "," + (bounded ? std::to_string(high) : "") + "}";
  return k + 1 - pos;
}

class Translator {
 public:
  Translator(std::string_view pattern, bool multiLine) : p_(pattern), multiLine_(multiLine) {}

  TranslatedPattern run() {
    if (p_.empty()) throwPatternError("empty pattern", 0);
    while (i_ < p_.size()) step();
    if (!open_.empty()) throwPatternError("unmatched (", open_.back().pos);
    if (maxReference_ > out_.groups) {
      throwPatternError("reference to a missing group", maxReferencePos_);
    }
    return std::move(out_);
  }

 private:
  void emit(std::string_view text, std::size_t from) {
    out_.pcre += text;
    out_.origin.insert(out_.origin.end(), text.size(), from);
  }

  // Emits an item that a quantifier may follow and moves past its `length` bytes.
  void item(std::string_view text, std::size_t length) {
    emit(text, i_);
    i_ += length;
    last_ = Last::Item;
  }

  // Emits something no quantifier may follow (anchor, "|", assertion, flag).
  void fixed(std::string_view text, std::size_t length) {
    emit(text, i_);
    i_ += length;
    last_ = Last::Nothing;
  }

  void step() {
    const char c = p_[i_];
    switch (c) {
      case '(':
        return openGroup();
      case ')':
        return closeGroup();
      case '|':
        return fixed("|", 1);
      case '^':
        return fixed(multiLine_ ? kLineStart : "\\A", 1);
      case '$':
        return fixed(multiLine_ ? kLineEnd : "\\z", 1);
      case '.':
        return item(".", 1);
      case '[':
        return bracket();
      case '\\':
        return escape();
      case '*':
      case '+':
      case '?':
        return quantifier(std::string(1, c), 1);
      case '{': {
        std::string count;
        if (const std::size_t length = readCount(p_, i_, count)) return quantifier(count, length);
        break;
      }
      default:
        break;
    }
    item(literalBytePattern(static_cast<unsigned char>(c)), 1);
  }

  void quantifier(const std::string& text, std::size_t length) {
    if (last_ == Last::Nothing) throwPatternError("nothing to repeat", i_);
    if (last_ == Last::Quantified && text == "?") {  // the "?" of a lazy repetition
      emit("?", i_++);
      last_ = Last::Lazy;
      return;
    }
    if (last_ != Last::Item) throwPatternError("quantifier follows a quantifier", i_);
    emit(text, i_);
    i_ += length;
    last_ = Last::Quantified;
  }

  void openGroup() {
    if (p_.substr(i_, 2) != "(?") {
      if (++out_.groups > kMaxGroups) throwPatternError("more than 14 groups", i_);
      open_.push_back({i_, true});
      return fixed("(", 1);
    }
    for (const Opener& o : kOpeners) {
      if (p_.substr(i_, o.text.size()) != o.text) continue;
      if (o.group) open_.push_back({i_, o.repeatable});
      return fixed(o.text, o.text.size());
    }
    throwPatternError("unsupported (? construct", i_);
  }

  void closeGroup() {
    if (open_.empty()) throwPatternError("unmatched )", i_);
    const bool repeatable = open_.back().repeatable;
    open_.pop_back();
    if (repeatable)
      item(")", 1);
    else
      fixed(")", 1);
  }

  void bracket() {
    ByteSet set;
    bool negated = false;
    const std::size_t end = readBracket(p_, i_, set, negated);
    item(byteSetPattern(set, negated), end - i_);
  }

  void escape() {
    static const std::string kWord = byteSetPattern(wordBytes(), false);
    static const std::string kBoundary =
        "(?:(?<=" + kWord + ")(?!" + kWord + ")|(?<!" + kWord + ")(?=" + kWord + "))";
    static const std::string kNotBoundary =
        "(?:(?<=" + kWord + ")(?=" + kWord + ")|(?<!" + kWord + ")(?!" + kWord + "))";
    const PatternEscape e = readEscape(p_, i_, false);
    switch (e.kind) {
      case PatternEscape::Kind::Byte:
        return item(literalBytePattern(e.byte), e.length);
      case PatternEscape::Kind::Class:
        return item(byteSetPattern(e.set, false), e.length);
      case PatternEscape::Kind::WordBoundary:
        return fixed(kBoundary, e.length);
      case PatternEscape::Kind::NotWordBoundary:
        return fixed(kNotBoundary, e.length);
      case PatternEscape::Kind::BackReference:
        if (e.group > maxReference_) {
          maxReference_ = e.group;
          maxReferencePos_ = i_;
        }
        return item("\\g{" + std::to_string(e.group) + "}", e.length);
    }
  }

  std::string_view p_;
  bool multiLine_;
  std::size_t i_ = 0;
  TranslatedPattern out_;
  std::vector<OpenGroup> open_;
  Last last_ = Last::Nothing;
  int maxReference_ = 0;
  std::size_t maxReferencePos_ = 0;
};

}  // namespace

TranslatedPattern translatePattern(std::string_view pattern, bool multiLine) {
  return Translator(pattern, multiLine).run();
}

}  // namespace tesvindo
