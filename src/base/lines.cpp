#include "base/lines.h"

#include <algorithm>
#include <atomic>

#include "base/large_text.h"
#include "base/replace.h"
#include "base/threads.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesvindo {

// Texts are large and lines long: the scans below look at sixteen bytes at a time
// where the processor can, byte by byte elsewhere and at the ends.

#if defined(__SSE2__)
namespace {

// Which of the sixteen bytes at `bytes` are CR, LF and zero: bit k for byte k.
struct BreakBits {
  unsigned cr, lf, zero;
};

BreakBits breakBits(const char* bytes) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const auto bits = [v](char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
  };
  return {bits('\r'), bits('\n'), bits('\0')};
}

}  // namespace
#endif

std::size_t lineEndAt(std::string_view text, std::size_t pos) {
  const char* bytes = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  for (; pos + 16 <= size; pos += 16) {
    const BreakBits found = breakBits(bytes + pos);
    if (const unsigned hits = found.cr | found.lf | found.zero) return pos + __builtin_ctz(hits);
  }
#endif
  while (pos < size && bytes[pos] != '\r' && bytes[pos] != '\n' && bytes[pos] != '\0') ++pos;
  return pos;
}

std::optional<std::string_view> lineAfter(std::string_view text, std::string_view line) {
  const std::size_t pos =
      afterLineBreak(text, static_cast<std::size_t>(line.data() - text.data()) + line.size());
  if (pos >= text.size() || text[pos] == '\0') return std::nullopt;
  return text.substr(pos, lineEndAt(text, pos) - pos);
}

std::vector<std::string_view> linesHolding(std::string_view text, std::string_view needle) {
  std::vector<std::string_view> lines;
  forEachLineHolding(text, needle, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::size_t LineCounter::lineOf(std::size_t offset) {
  for (;;) {
    const std::size_t end = lineEndAt(text_, pos_);
    if (offset <= end || end >= text_.size()) return line_;
    const std::size_t next = afterLineBreak(text_, end);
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
    pos = afterLineBreak(text, end);
    if (pos - end != 2) {  // not CR LF
      copy(text.substr(run, end - run));
      copy("\r\n");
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

namespace {

// linesNormal on one thread.
bool linesNormalIn(std::string_view text) {
  // As written by the rules: no zero byte, every CR followed by LF and every LF
  // preceded by CR, and a line break at the end.
  const std::size_t size = text.size();
  if (size == 0) return true;
  if (size < 2 || text[size - 2] != '\r' || text[size - 1] != '\n') return false;
  const char* bytes = text.data();
  std::size_t k = 0;
  bool afterCr = false;  // the byte before k is a CR
#if defined(__SSE2__)
  for (; k + 16 <= size; k += 16) {
    const BreakBits found = breakBits(bytes + k);
    if (found.zero != 0) return false;
    if ((((found.cr << 1) | (afterCr ? 1u : 0u)) & 0xFFFFu) != found.lf) return false;
    afterCr = (found.cr & 0x8000u) != 0;
  }
#endif
  for (; k < size; ++k) {
    const char c = bytes[k];
    if (c == '\0' || (c == '\n') != afterCr) return false;
    afterCr = c == '\r';
  }
  return true;
}

}  // namespace

bool linesNormal(std::string_view text, std::size_t partBytes, std::size_t maxThreads) {
  if (text.size() / 2 < partBytes) return linesNormalIn(text);
  const std::vector<std::size_t> starts =
      partsAtLineFeeds(text, std::max<std::size_t>(1, text.size() / partBytes));
  if (threadsFor(starts.size(), maxThreads) < 2) return linesNormalIn(text);
  // Each part but the last ends behind a line feed, so the text follows the rules when
  // each part does: no rule looks across a line feed.
  std::atomic<bool> normal{true};
  eachPart(starts.size(), maxThreads, [&](std::size_t k) {
    if (!normal.load(std::memory_order_relaxed)) return;
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    if (!linesNormalIn(text.substr(starts[k], end - starts[k]))) normal = false;
  });
  return normal;
}

std::vector<std::size_t> partsAtLineFeeds(std::string_view text, std::size_t parts) {
  std::vector<std::size_t> starts{0};
  for (std::size_t k = 1; k < parts; ++k) {
    const std::size_t feed = text.find('\n', std::max(starts.back(), text.size() / parts * k));
    if (feed == std::string_view::npos || feed + 1 >= text.size()) break;
    starts.push_back(feed + 1);
  }
  return starts;
}

LineList fnSplitText(std::string_view text, std::string_view separator) {
  if (separator == "\r\n") return splitLines(text);
  return splitLines(replaceAll(text, separator, "\r\n"));
}

}  // namespace tesvindo
