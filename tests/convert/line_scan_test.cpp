#include "convert/line_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::hex;

// The straightforward scan: character by character, as the line rules step.
std::size_t walkedLine(std::string_view text, std::size_t pos, LineMarks& marks) {
  const auto endsLine = [](unsigned char b) { return b == '\r' || b == '\n' || b == '\0'; };
  std::size_t k = pos;
  while (k < text.size()) {
    const auto b = static_cast<unsigned char>(text[k]);
    if (b < 0x80) {
      if (endsLine(b)) break;
      ++k;
    } else if (isLeadByte(b)) {
      if (k + 1 == text.size() || endsLine(static_cast<unsigned char>(text[k + 1]))) return k + 1;
      const std::string_view c = text.substr(k, 2);
      marks.ruby = marks.ruby || c == "\x81\x6B";
      marks.diamond = marks.diamond || c == "\x81\x9F";
      if (c == "\x81\x79") {
        marks.image = marks.image || text.substr(k).starts_with("\x81\x79\x89\xE6\x91\x9C");
        marks.link = marks.link || text.substr(k).starts_with("\x81\x79\x83\x8A\x83\x93\x83\x4E");
      }
      k += 2;
    } else {
      marks.kana = marks.kana || (b >= 0xA1 && b <= 0xDF);
      ++k;
    }
  }
  return k;
}

std::string marksText(const LineMarks& m) {
  return std::string(m.kana ? "kana " : "") + (m.ruby ? "ruby " : "") + (m.image ? "image " : "") +
         (m.link ? "link " : "") + (m.diamond ? "diamond" : "");
}

// Lines in which the signs and half-width katakana stand at character starts and
// inside characters (as trail bytes), across the 64-byte blocks the scan reads, with
// every kind of line break.
TEST(LineScan, EndsAndMarksAreThoseOfTheCharacterWalk) {
  const std::vector<std::string> pieces = {"\x81\x6B",
                                           "\x81\x9F",
                                           "\x81\x79\x89\xE6\x91\x9C",
                                           "\x81\x79\x83\x8A\x83\x93\x83\x4E",
                                           "\x81\x79",
                                           "\xB1",
                                           "\x81",
                                           "\x81\x81",
                                           "\x8A\xBF",
                                           "\x82\xA0",
                                           "a",
                                           " ",
                                           "\t",
                                           "\r",
                                           "\n",
                                           "\r\n",
                                           std::string(1, '\0'),
                                           "\xE0",
                                           "\x6B",
                                           "\x9F",
                                           "\xFD",
                                           "\x83\x8A"};
  std::mt19937 random(7);
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    // Every other text is one long line, whose characters cross blocks.
    const bool oneLine = n % 2 == 0;
    const std::size_t count = random() % (n % 10 == 0 ? 120 : 30);
    while (text.size() < count * 2) {
      const std::string& piece = pieces[random() % pieces.size()];
      if (!oneLine || piece.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) {
        text += piece;
      }
    }
    // The scan starts at the text's start and at character starts here and there.
    for (std::size_t pos = 0; pos <= text.size(); pos += 1 + random() % 9) {
      if (!isCharBoundary(text, pos)) continue;
      LineMarks want, got;
      const std::size_t wantEnd = walkedLine(text, pos, want);
      ASSERT_EQ(scanLine(text, pos, got), wantEnd) << hex(text) << " from " << pos;
      ASSERT_EQ(marksText(got), marksText(want)) << hex(text) << " from " << pos;
    }
  }
}

}  // namespace
}  // namespace tesvindo
