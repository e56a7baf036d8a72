#include "text/pattern_class.h"

#include "text/hex_escape.h"
#include "text/pattern_error.h"

namespace tesvindo {
namespace {

// The set of the bytes in `members`.
ByteSet bytesOf(std::string_view members) {
  ByteSet set;
  for (char c : members) set.set(static_cast<unsigned char>(c));
  return set;
}

// The bytes from `low` to `high`, both included.
ByteSet byteRange(unsigned char low, unsigned char high) {
  ByteSet set;
  for (unsigned b = low; b <= high; ++b) set.set(b);
  return set;
}

// Value of a hexadecimal digit, -1 for any other byte.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\xHH" or "\x{H}" / "\x{HH}" at pos; returns the pattern bytes taken.
std::size_t readHexEscape(std::string_view p, std::size_t pos, unsigned char& byte) {
  const std::size_t k = pos + 2;
  if (k + 1 < p.size() && hexValue(p[k]) >= 0 && hexValue(p[k + 1]) >= 0) {
    byte = static_cast<unsigned char>(hexValue(p[k]) * 16 + hexValue(p[k + 1]));
    return 4;
  }
  if (k < p.size() && p[k] == '{') {
    std::size_t e = k + 1;
    unsigned value = 0;
    while (e < p.size() && e < k + 3 && hexValue(p[e]) >= 0) value = value * 16 + hexValue(p[e++]);
    if (e > k + 1 && e < p.size() && p[e] == '}') {
      byte = static_cast<unsigned char>(value);
      return e + 1 - pos;
    }
  }
  throwPatternError("invalid \\x escape", pos);
}

// The bytes of the class escape with letter c: s, S, d, D, w or W.
ByteSet classEscape(char c) {
  static const ByteSet space = bytesOf(" \t\n\r\f");
  static const ByteSet digit = byteRange('0', '9');
  switch (c) {
    case 's':
      return space;
    case 'S':
      return ~space;
    case 'd':
      return digit;
    case 'D':
      return ~digit;
    case 'w':
      return wordBytes();
    default:
      return ~wordBytes();  // 'W'
  }
}

// Reads one member of a bracket class at k: a byte (single true) or a class escape's
// bytes (into `set`); returns the pattern bytes taken.
std::size_t readMember(std::string_view p, std::size_t k, ByteSet& set, unsigned char& byte,
                       bool& single) {
  if (p[k] != '\\') {
    byte = static_cast<unsigned char>(p[k]);
    single = true;
    return 1;
  }
  const PatternEscape e = readEscape(p, k, true);
  single = e.kind == PatternEscape::Kind::Byte;
  if (single) {
    byte = e.byte;
  } else {
    set = e.set;
  }
  return e.length;
}

}  // namespace

ByteSet wordBytes() {
  static const ByteSet word =
      byteRange('0', '9') | byteRange('A', 'Z') | byteRange('a', 'z') | bytesOf("_");
  return word;
}

PatternEscape readEscape(std::string_view p, std::size_t pos, bool inBrackets) {
  if (pos + 1 >= p.size()) throwPatternError("trailing backslash", pos);
  PatternEscape e;
  e.length = 2;
  const char c = p[pos + 1];
  static constexpr std::string_view kControls = "t\tn\nr\rf\f";  // letter, byte
  static constexpr std::string_view kClasses = "sSdDwW";
  if (const std::size_t k = kControls.find(c); k != std::string_view::npos && k % 2 == 0) {
    e.byte = static_cast<unsigned char>(kControls[k + 1]);
  } else if (c == 'x') {
    e.length = readHexEscape(p, pos, e.byte);
  } else if (kClasses.find(c) != std::string_view::npos) {
    e.kind = PatternEscape::Kind::Class;
    e.set = classEscape(c);
  } else if (!inBrackets && (c == 'b' || c == 'B')) {
    e.kind = c == 'b' ? PatternEscape::Kind::WordBoundary : PatternEscape::Kind::NotWordBoundary;
  } else if (!inBrackets && c >= '1' && c <= '9') {
    e.kind = PatternEscape::Kind::BackReference;
    e.group = c - '0';
  } else {
    e.byte = static_cast<unsigned char>(c);
  }
  return e;
}

std::size_t readBracket(std::string_view p, std::size_t pos, ByteSet& set, bool& negated) {
  std::size_t k = pos + 1;
  negated = k < p.size() && p[k] == '^';
  if (negated) ++k;
  set.reset();
  for (bool first = true;; first = false) {
    if (k >= p.size()) throwPatternError("unmatched [", pos);
    if (p[k] == ']' && !first) return k + 1;  // a "]" right after "[" or "[^" is a member
    ByteSet members;
    unsigned char low = 0;
    bool single = false;
    const std::size_t start = k;
    k += readMember(p, k, members, low, single);
    if (single && k + 1 < p.size() && p[k] == '-' && p[k + 1] != ']') {
      ByteSet highSet;
      unsigned char high = 0;
      bool highSingle = false;
      const std::size_t next = k + 1 + readMember(p, k + 1, highSet, high, highSingle);
      if (highSingle) {
        if (high < low) throwPatternError("invalid range in [...]", start);
        set |= byteRange(low, high);
      } else {  // "x-\s": the "-" is a member of its own
        set |= highSet;
        set.set(low).set('-');
      }
      k = next;
      continue;
    }
    if (single) {
      set.set(low);
    } else {
      set |= members;
      if (k < p.size() && p[k] == '-') set.set(p[k++]);  // "\s-z": no range from a class
    }
  }
}

std::string byteSetPattern(const ByteSet& set, bool negated) {
  std::string out = negated ? "[^" : "[";
  for (unsigned b = 0; b < 256; ++b) {
    if (!set[b]) continue;
    unsigned e = b;
    while (e + 1 < 256 && set[e + 1]) ++e;
    out += hexEscape(b);
    if (e > b) out += "-" + hexEscape(e);
    b = e;
  }
  return out + "]";
}

std::string literalBytePattern(unsigned char b) {
  const bool alnum = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
  return alnum ? std::string(1, static_cast<char>(b)) : hexEscape(b);
}

}  // namespace tesvindo
