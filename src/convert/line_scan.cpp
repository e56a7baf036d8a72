#include "convert/line_scan.h"

#include "base/bytes.h"
#include "convert/markup_chars.h"

namespace tesvindo {
namespace {

using namespace markup;

// Every opening begins with the lead byte 0x81, so one test picks the characters to
// look at.
constexpr char kSignLead = kRubyOpen[0];
static_assert(kDiamond[0] == kSignLead && kFormOpen[0] == kSignLead &&
              kImageOpen.starts_with(kFormOpen) && kLinkOpen.starts_with(kFormOpen));

bool endsLine(unsigned char b) { return b == '\r' || b == '\n' || b == '\0'; }

// Notes the form that the character 0x81 `trail` at k opens, if any.
void markSign(std::string_view text, std::size_t k, unsigned char trail, LineMarks& marks) {
  if (trail == static_cast<unsigned char>(kRubyOpen[1])) {
    marks.ruby = true;
  } else if (trail == static_cast<unsigned char>(kDiamond[1])) {
    marks.diamond = true;
  } else if (trail == static_cast<unsigned char>(kFormOpen[1])) {
    // "【" begins both bracket forms; their other bytes are no line break, so a match
    // lies inside the line.
    if (text.substr(k, kImageOpen.size()) == kImageOpen) marks.image = true;
    if (text.substr(k, kLinkOpen.size()) == kLinkOpen) marks.link = true;
  }
}

}  // namespace

std::size_t scanLine(std::string_view text, std::size_t pos, LineMarks& marks) {
  const std::size_t n = text.size();
  std::size_t k = pos;
  while (k < n) {
    const auto b = static_cast<unsigned char>(text[k]);
    if (b < 0x80) {
      if (endsLine(b)) break;
      ++k;
    } else if (isLeadByte(b)) {
      // A line break or zero byte behind a lead byte still ends the line, and the lead
      // byte is a character of its own.
      if (k + 1 == n || endsLine(static_cast<unsigned char>(text[k + 1]))) return k + 1;
      const auto trail = static_cast<unsigned char>(text[k + 1]);
      if (b == static_cast<unsigned char>(kSignLead)) markSign(text, k, trail, marks);
      k += 2;
    } else {
      if (b >= 0xA1 && b <= 0xDF) marks.kana = true;
      ++k;
    }
  }
  return k;
}

}  // namespace tesvindo
