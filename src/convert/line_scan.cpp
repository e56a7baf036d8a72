#include "convert/line_scan.h"

#include "base/char_blocks.h"
#include "convert/markup_chars.h"

namespace tesvindo {
namespace {

using namespace markup;

// Every opening begins with the lead byte 0x81, so one test picks the characters to
// look at.
constexpr char kSignLead = kRubyOpen[0];
static_assert(kDiamond[0] == kSignLead && kFormOpen[0] == kSignLead &&
              kImageOpen.starts_with(kFormOpen) && kLinkOpen.starts_with(kFormOpen));

unsigned char trailOf(std::string_view sign) { return static_cast<unsigned char>(sign[1]); }

// Notes the bracket forms that a "【" at k opens. Their other bytes are no line break,
// so a match lies inside the line.
void markBracket(std::string_view text, std::size_t k, LineMarks& marks) {
  if (text.substr(k, kImageOpen.size()) == kImageOpen) marks.image = true;
  if (text.substr(k, kLinkOpen.size()) == kLinkOpen) marks.link = true;
}

}  // namespace

std::size_t scanLine(std::string_view text, std::size_t pos, LineMarks& marks) {
  // A line ends at the first CR, LF or zero byte: a lead byte never takes one in. The
  // characters are read 64 bytes at a time, up to that end.
  CharStarts starts;
  for (std::size_t at = pos; at < text.size(); at += kBlockBytes) {
    const ByteBlock block(text, at);
    const std::uint64_t ends =
        (block.equal('\r') | block.equal('\n') | block.equal(0)) & lowBits(text.size() - at);
    const std::uint64_t line = ends != 0 ? (ends & -ends) - 1 : lowBits(text.size() - at);
    const std::uint64_t begins = charStarts(starts, block) & line;
    if (begins & block.within(0xA1, 0xDF)) marks.kana = true;
    const std::uint64_t signs = begins & block.equal(static_cast<unsigned char>(kSignLead));
    if (signs != 0) {
      const unsigned char after = byteAt(text, at + kBlockBytes);
      if (signs & followedBy(block, trailOf(kRubyOpen), after)) marks.ruby = true;
      if (signs & followedBy(block, trailOf(kDiamond), after)) marks.diamond = true;
      for (std::uint64_t b = signs & followedBy(block, trailOf(kFormOpen), after); b != 0;
           b &= b - 1) {
        markBracket(text, at + static_cast<std::size_t>(__builtin_ctzll(b)), marks);
      }
    }
    if (ends != 0) return at + static_cast<std::size_t>(__builtin_ctzll(ends));
  }
  return text.size();
}

}  // namespace tesvindo
