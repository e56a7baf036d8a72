#include "base/lines.h"

#include "base/large_text.h"
#include "base/replace.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesvindo {

// Texts are large and lines long: the scans below look at sixteen bytes at a time
// where the processor can, byte by byte elsewhere and at the ends.

std::size_t lineEndAt(std::string_view text, std::size_t pos) {
  const char* bytes = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  for (; pos + 16 <= size; pos += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                                      _mm_cmpeq_epi8(v, zero));
    if (const int mask = _mm_movemask_epi8(hits)) return pos + __builtin_ctz(mask);
  }
#endif
  while (pos < size && bytes[pos] != '\r' && bytes[pos] != '\n' && bytes[pos] != '\0') ++pos;
  return pos;
}

std::optional<std::string_view> lineAfter(std::string_view text, std::string_view line) {
  std::size_t pos = static_cast<std::size_t>(line.data() - text.data()) + line.size();
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  if (pos >= text.size() || text[pos] == '\0') return std::nullopt;
  return text.substr(pos, lineEndAt(text, pos) - pos);
}

std::size_t LineCounter::lineOf(std::size_t offset) {
  for (;;) {
    const std::size_t end = lineEndAt(text_, pos_);
    if (offset <= end || end >= text_.size()) return line_;
    std::size_t next = end;
    if (text_[next] == '\r') ++next;
    if (next < text_.size() && text_[next] == '\n') ++next;
    if (next == end || offset < next) return line_;  // a zero byte, or within the break
    pos_ = next;
    ++line_;
  }
}

LineList splitLines(std::string_view text) {
  LineList lines;
  forEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

namespace {

// Writes normalizeLines(text) through `copy`, which is handed runs of `text` as they
// stand and the line breaks that replace others. Lines that already end in CR LF
// join the run before them, so a text written by the rules is one run.
template <typename Copy>
void forEachNormalRun(std::string_view text, Copy copy) {
  std::size_t run = 0;  // start of the run not yet handed over
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = lineEndAt(text, pos);
    pos = end;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
      pos += 2;
    } else {
      copy(text.substr(run, end - run));
      copy("\r\n");
      if (pos < text.size() && text[pos] == '\r') ++pos;
      if (pos < text.size() && text[pos] == '\n') ++pos;
      run = pos;
    }
    // A zero byte ends the text; what follows it is dropped.
    if (pos < text.size() && text[pos] == '\0') break;
  }
  if (pos > run) copy(text.substr(run, pos - run));
}

}  // namespace

std::string normalizeLines(std::string_view text) {
  if (linesNormal(text)) return std::string(text);
  std::string out;
  reserveLargeText(out, text.size() + 2);
  forEachNormalRun(text, [&](std::string_view run) { out.append(run); });
  return out;
}

bool linesNormal(std::string_view text) {
  // As written by the rules: no zero byte, every CR followed by LF and every LF
  // preceded by CR, and a line break at the end.
  const std::size_t size = text.size();
  if (size == 0) return true;
  if (size < 2 || text[size - 2] != '\r' || text[size - 1] != '\n') return false;
  const char* bytes = text.data();
  std::size_t k = 0;
  bool afterCr = false;  // the byte before k is a CR
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  for (; k + 16 <= size; k += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
    const unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
    const unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)) != 0) return false;
    if ((((crs << 1) | (afterCr ? 1u : 0u)) & 0xFFFFu) != lfs) return false;
    afterCr = (crs & 0x8000u) != 0;
  }
#endif
  for (; k < size; ++k) {
    const char c = bytes[k];
    if (c == '\0' || (c == '\n') != afterCr) return false;
    afterCr = c == '\r';
  }
  return true;
}

LineList fnSplitText(std::string_view text, std::string_view separator) {
  if (separator == "\r\n") return splitLines(text);
  return splitLines(replaceAll(text, separator, "\r\n"));
}

}  // namespace tesvindo
