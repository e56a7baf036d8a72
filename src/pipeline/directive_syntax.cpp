/*
 * Scans directive text byte by byte without a pattern, backwards to find where a begin-line search
 * resumes and forwards to measure a loop reference.
 */
#include "pipeline/directive_syntax.h"

#include "base/bytes.h"

namespace tesvindo {

// For "x\n{: begin-ex" the first loop drops "begin-ex", the second the blank, "{:" and line break,
// giving 1.
std::size_t beginLineResume(std::string_view front) {
  std::size_t k = front.size();
  for (std::size_t letters = 0; letters < kLongestKeyword && k > 0 &&
                                isKeywordByte(static_cast<unsigned char>(front[k - 1]));
       ++letters) {
    --k;
  }
  while (k > 0 && !isWordByte(static_cast<unsigned char>(front[k - 1]))) --k;
  return k;
}

std::size_t loopReferenceAt(std::string_view text, std::size_t at, std::string_view name) {
  // "{:", spaces, "loop(", the name, ")", spaces, ":}".
  if (text.compare(at, kOpening.size(), kOpening) != 0) return 0;
  // `at` may equal text.size() but not exceed it, or compare throws.
  std::size_t k = at + kOpening.size();
  while (k < text.size() && text[k] == ' ') ++k;
  constexpr std::string_view kLoop = "loop(";
  if (text.compare(k, kLoop.size(), kLoop) != 0) return 0;
  k += kLoop.size();
  if (text.compare(k, name.size(), name) != 0) return 0;
  k += name.size();
  // Keeps name "a.b" from matching "a.bc".
  if (k >= text.size() || text[k] != ')') return 0;
  ++k;
  while (k < text.size() && text[k] == ' ') ++k;
  if (text.compare(k, kClosing.size(), kClosing) != 0) return 0;
  return k + kClosing.size() - at;
}

}  // namespace tesvindo
