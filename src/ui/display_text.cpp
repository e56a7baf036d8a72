#include "ui/display_text.h"

#include "base/bytes.h"
#include "base/cp932.h"
#include "base/paths.h"
#include "base/utf8.h"
#include "text/carry_table.h"

namespace tesvindo {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Appends the UTF-8 form of `sjis`, which holds no CR. A character code page 932 cannot
// decode is shown as U+FFFD and skipped whole, so its trail byte is not read as ASCII.
void appendDecoded(std::string_view sjis, std::string& utf8) {
  for (std::size_t k = 0; k < sjis.size();) {
    std::size_t length = 1;
    const char32_t cp = cp932Char(sjis, k, length);
    if (cp == kNoChar) {
      utf8 += kReplacement;
      length = std::min(charLength(sjis, k), sjis.size() - k);
    } else {
      appendUtf8(utf8, cp);
    }
    k += length;
  }
}

// The carried character of the code at k, or 0 when no carried code starts there.
char32_t carriedAt(std::string_view sjis, std::size_t k, const CarryTable& carried) {
  const auto lead = static_cast<unsigned char>(sjis[k]);
  if (!isUserDefinedLead(lead) || k + 1 >= sjis.size()) return 0;
  const auto trail = static_cast<unsigned char>(sjis[k + 1]);
  if (trailIndex(trail) < 0) return 0;
  const char32_t cp = carried.carried(static_cast<std::uint16_t>(lead << 8 | trail));
  return cp == 0 ? kReplacementChar : cp;
}

}  // namespace

std::string displayText(std::string_view sjis, const CarryTable* carried) {
  if (carried != nullptr && carried->size() == 0) carried = nullptr;
  std::string utf8;
  std::size_t start = 0;  // of the text not yet shown
  const auto flush = [&](std::size_t end) { appendDecoded(sjis.substr(start, end - start), utf8); };
  for (std::size_t k = 0; k < sjis.size();) {
    if (sjis[k] == '\r') {
      flush(k);
      utf8 += '\n';
      k += (k + 1 < sjis.size() && sjis[k + 1] == '\n') ? 2 : 1;
      start = k;
      continue;
    }
    const char32_t cp = carried ? carriedAt(sjis, k, *carried) : 0;
    if (cp != 0) {
      flush(k);
      appendUtf8(utf8, cp);
      k += 2;
      start = k;
      continue;
    }
    // A CR is never the second byte of a character.
    k += strictCharLength(sjis, k);
  }
  flush(sjis.size());
  return utf8;
}

std::string displayPath(std::string_view path) {
  if (firstInvalidUtf8(path) == std::string_view::npos) return std::string(path);
  std::string shown;
  for (const PathPart& part : pathParts(path)) {
    shown += part.utf8 || part.separator ? std::string(part.bytes) : displayText(part.bytes);
  }
  return shown;
}

}  // namespace tesvindo
