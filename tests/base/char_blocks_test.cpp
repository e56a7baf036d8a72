#include "base/char_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "support/sjis.h"

namespace tesvindo {
namespace {

using test::hex;

// Texts that lead-byte runs of every length and parity cross block boundaries in:
// random bytes from an alphabet heavy in lead-byte values, with zeros, trail-only
// values, bytes no lead takes in strictly (below 0x40, 0x7F, 0xFD-0xFF) and ASCII.
std::vector<std::string> texts() {
  const unsigned char alphabet[] = {0x00, 0x0D, 0x20, 0x3F, 0x40, 0x5C, 0x7E, 0x7F, 0x80,
                                    0x81, 0x81, 0x81, 0x95, 0x9F, 0xA0, 0xA1, 0xDF, 0xE0,
                                    0xFC, 0xFC, 0xFD, 0xFF, 0x6B, 0x9F, 'a'};
  std::mt19937 random(20240611);
  std::vector<std::string> out;
  for (const std::size_t size : {0, 1, 2, 63, 64, 65, 127, 128, 129, 200, 1000}) {
    for (int n = 0; n < 40; ++n) {
      std::string text;
      for (std::size_t k = 0; k < size; ++k) {
        text += static_cast<char>(alphabet[random() % sizeof alphabet]);
      }
      out.push_back(text);
    }
  }
  // Lead-byte runs of every length up to two blocks, behind one byte and behind none.
  for (std::size_t run = 0; run <= 130; ++run) {
    out.push_back(std::string(run, '\x81') + "\x6B\x81");
    out.push_back("a" + std::string(run, '\xE0') + "\x20\x81\x9F");
  }
  return out;
}

// The character starts of `text` walked by `length`, from `from` on.
std::vector<bool> walked(std::string_view text, std::size_t from,
                         std::size_t (*length)(std::string_view, std::size_t)) {
  std::vector<bool> starts(text.size(), false);
  for (std::size_t k = from; k < text.size(); k += length(text, k)) starts[k] = true;
  return starts;
}

// The character starts that CharStarts gives block by block from `from` on.
std::vector<bool> blocked(std::string_view text, std::size_t from, bool strict) {
  std::vector<bool> starts(text.size(), false);
  CharStarts state;
  for (std::size_t at = from; at < text.size(); at += kBlockBytes) {
    const ByteBlock block(text, at);
    const std::uint64_t bits = strict ? strictCharStarts(state, block) : charStarts(state, block);
    for (std::size_t i = 0; i < kBlockBytes && at + i < text.size(); ++i) {
      starts[at + i] = (bits >> i) & 1;
    }
  }
  return starts;
}

TEST(CharBlocks, StartsAreThoseTheCharacterWalksVisit) {
  for (const std::string& text : texts()) {
    SCOPED_TRACE(hex(text));
    for (const std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
      if (from > text.size()) continue;
      EXPECT_EQ(blocked(text, from, false), walked(text, from, charLength));
      EXPECT_EQ(blocked(text, from, true), walked(text, from, strictCharLength));
    }
  }
}

TEST(CharBlocks, StartsAgreeWithByteClass) {
  for (const std::string& text : texts()) {
    const std::vector<bool> starts = blocked(text, 0, false);
    for (std::size_t k = 0; k < text.size(); ++k) {
      ASSERT_EQ(starts[k], byteClass(text, k) != ByteClass::Trail) << hex(text) << " at " << k;
    }
  }
}

TEST(CharBlocks, MasksHoldTheBytesOfTheirValues) {
  std::string text;
  for (int b = 0; b < 256; ++b) text += static_cast<char>(b);
  for (std::size_t at = 0; at < text.size() + kBlockBytes; at += kBlockBytes / 2) {
    const ByteBlock block(text, at);
    for (std::size_t i = 0; i < kBlockBytes; ++i) {
      const unsigned char b = byteAt(text, at + i);
      SCOPED_TRACE(testing::Message() << "byte " << int{b} << " at " << at + i);
      EXPECT_EQ((block.equal(b) >> i) & 1, 1u);
      EXPECT_EQ((block.equal(static_cast<unsigned char>(b + 1)) >> i) & 1, 0u);
      EXPECT_EQ((block.leads() >> i) & 1, isLeadByte(b) ? 1u : 0u);
      EXPECT_EQ((block.trailValues() >> i) & 1, isTrailByteValue(b) ? 1u : 0u);
      EXPECT_EQ((block.within(0xA1, 0xDF) >> i) & 1, b >= 0xA1 && b <= 0xDF ? 1u : 0u);
      EXPECT_EQ((followedBy(block, 0x9F, byteAt(text, at + kBlockBytes)) >> i) & 1,
                byteAt(text, at + i + 1) == 0x9F ? 1u : 0u);
    }
  }
}

// The first start at or after `from` where `pair` stands, walked by `length`.
std::size_t walkedPair(std::string_view text, std::size_t from, std::string_view pair,
                       std::size_t (*length)(std::string_view, std::size_t)) {
  for (std::size_t k = from; k < text.size(); k += length(text, k)) {
    if (text.substr(k, 2) == pair) return k;
  }
  return std::string_view::npos;
}

TEST(CharBlocks, FindCharPairFindsTheFirstPairThatStartsACharacter) {
  for (const std::string& text : texts()) {
    SCOPED_TRACE(hex(text));
    for (const std::string_view pair : {"\x81\x6B", "\x81\x9F", "\x81\x81", "\xE0\x20"}) {
      for (std::size_t from = 0; from < text.size(); from += 1 + from / 3) {
        if (!isCharBoundary(text, from)) continue;
        EXPECT_EQ(findCharPair(text, from, pair), walkedPair(text, from, pair, charLength));
        EXPECT_EQ(findCharPair(text, from, pair, true),
                  walkedPair(text, from, pair, strictCharLength));
      }
    }
  }
}

// Searched in parts on threads, a text holds a needle exactly where the search of the
// whole finds one, across the parts' edges too.
TEST(CharBlocks, HoldsBytesInPartsAgreesWithTheWholeSearch) {
  for (const std::string& text : texts()) {
    SCOPED_TRACE(hex(text));
    for (const std::string_view needle : {"\x81\x81", "\x9F\xA0\xA1", "a\x81"}) {
      const bool whole = findBytes(text, 0, needle) != std::string::npos;
      for (const std::size_t partBytes : {1u, 2u, 7u, 64u}) {
        EXPECT_EQ(holdsBytes(text, needle, partBytes, 3), whole) << partBytes;
      }
    }
  }
}

}  // namespace
}  // namespace tesvindo
