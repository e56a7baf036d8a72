#pragma once
// Shift-JIS texts read 64 bytes at a time: masks of the bytes of a block that have
// chosen values, and of those that start a character, so that a scan tests a block in
// a few word operations instead of stepping over every character. Bit i of a mask
// stands for byte i of the block.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesvindo {

inline constexpr std::size_t kBlockBytes = 64;
// The bits of the bytes at even places of a block.
inline constexpr std::uint64_t kEvenBytes = 0x5555555555555555;

// The bytes [at, at + 64) of a text; those past its end read as zero.
class ByteBlock {
 public:
  ByteBlock(std::string_view text, std::size_t at) {
    // A whole block is copied at a fixed size, which the compiler does in a few moves.
    if (at + kBlockBytes <= text.size()) {
      std::memcpy(bytes_, text.data() + at, kBlockBytes);
      return;
    }
    const std::size_t count = at < text.size() ? text.size() - at : 0;
    std::memset(bytes_, 0, kBlockBytes);
    std::memcpy(bytes_, text.data() + at, count);
  }

  // Bytes equal to b.
  std::uint64_t equal(unsigned char b) const;
  // Bytes from lo to hi, both included.
  std::uint64_t within(unsigned char lo, unsigned char hi) const;
  // Lead-byte values (isLeadByte).
  std::uint64_t leads() const { return within(0x81, 0x9F) | within(0xE0, 0xFC); }
  // Values a trail byte takes in valid Shift-JIS (isTrailByteValue).
  std::uint64_t trailValues() const { return within(0x40, 0x7E) | within(0x80, 0xFC); }

 private:
  alignas(16) unsigned char bytes_[kBlockBytes];
};

// Bits below `count` (at most 64).
inline std::uint64_t lowBits(std::size_t count) {
  return count >= kBlockBytes ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Follows the characters of a text from block to block, the first block starting at a
// character boundary. A lead byte takes the byte after it as its trail byte when that
// byte is in `pairs`: every non-zero byte for charLength's rule, the trail values for
// strictCharLength's.
class CharStarts {
 public:
  // The bytes of the next block that start a character, given its lead-byte values
  // and the bytes a lead byte pairs with.
  std::uint64_t next(std::uint64_t leads, std::uint64_t pairs);

 private:
  std::uint64_t trailIn_ = 0;  // 1 when the block's first byte is a trail byte
};

inline std::uint64_t CharStarts::next(std::uint64_t leads, std::uint64_t pairs) {
  // A run of lead-byte values that starts at a boundary s pairs its bytes from s on, so
  // the trail bytes are those at odd distances from s, up to the byte behind the run.
  // Adding s's bit to the run clears the run and sets the bit behind it; the bits that
  // change, s's own aside, are those trail bytes may stand at. A first byte that is a
  // trail byte starts no run.
  const std::uint64_t runs = leads & ~trailIn_;
  const std::uint64_t runStarts = runs & ~(runs << 1);
  const std::uint64_t even = runStarts & kEvenBytes;
  const std::uint64_t odd = runStarts & ~kEvenBytes;
  const std::uint64_t fromEven = ((runs + even) ^ runs) & ~even;
  const std::uint64_t fromOdd = ((runs + odd) ^ runs) & ~odd;
  // A byte a lead byte does not pair with is a character of its own; it is never a
  // lead-byte value, so the bytes behind it start as they would.
  const std::uint64_t trails =
      ((fromEven & ~kEvenBytes) | (fromOdd & kEvenBytes) | trailIn_) & pairs;
  trailIn_ = (leads & ~trails) >> 63;
  return ~trails;
}

// The character starts of a block by charLength's rule.
inline std::uint64_t charStarts(CharStarts& starts, const ByteBlock& block) {
  return starts.next(block.leads(), ~block.equal(0));
}

// The character starts of a block by strictCharLength's rule.
inline std::uint64_t strictCharStarts(CharStarts& starts, const ByteBlock& block) {
  return starts.next(block.leads(), block.trailValues());
}

// Bytes of the block followed by b: the mask of b moved down by one, with the byte
// behind the block (`after`) for the last bit.
inline std::uint64_t followedBy(const ByteBlock& block, unsigned char b, unsigned char after) {
  return (block.equal(b) >> 1) | (static_cast<std::uint64_t>(after == b) << 63);
}

// The byte at k of `text`, zero past its end.
inline unsigned char byteAt(std::string_view text, std::size_t k) {
  return k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
}

// The first byte at or after `from` that is one of `bytes` (at most four), or npos:
// find_first_of at a block's pace.
std::size_t findAnyByte(std::string_view text, std::size_t from, std::string_view bytes);

// The first place at or after `from` where `needle` (two bytes or more) stands, or npos:
// find at a block's pace.
std::size_t findBytes(std::string_view text, std::size_t from, std::string_view needle);

// A text of megabytes is searched in parts of about this many bytes, at once on up to
// as many threads as the machine runs.
inline constexpr std::size_t kSearchPartBytes = std::size_t{1} << 20;

// True when `needle` (two bytes or more) stands anywhere in `text`. A text of several
// parts of `partBytes` is searched on threadsFor(parts, maxThreads) threads.
bool holdsBytes(std::string_view text, std::string_view needle,
                std::size_t partBytes = kSearchPartBytes, std::size_t maxThreads = 0);

// The first character start at or after the boundary `from` where the two bytes of
// `pair` stand, by charLength's rule (or strictCharLength's when `strict`); npos when
// there is none.
std::size_t findCharPair(std::string_view text, std::size_t from, std::string_view pair,
                         bool strict = false);

// The masks are made sixteen bytes at a time where the processor can, and byte by byte
// elsewhere; they are inline, as scans call them for every block.
#if defined(__SSE2__)

namespace block_detail {

// The mask of the bytes for which `test` gives 0xFF.
template <typename Test>
std::uint64_t maskOf(const unsigned char* bytes, Test test) {
  std::uint64_t mask = 0;
  for (std::size_t q = 0; q < kBlockBytes; q += 16) {
    const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes + q));
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(test(v)))) << q;
  }
  return mask;
}

}  // namespace block_detail

inline std::uint64_t ByteBlock::equal(unsigned char b) const {
  const __m128i value = _mm_set1_epi8(static_cast<char>(b));
  return block_detail::maskOf(bytes_, [value](__m128i v) { return _mm_cmpeq_epi8(v, value); });
}

inline std::uint64_t ByteBlock::within(unsigned char lo, unsigned char hi) const {
  // v - lo, taken as unsigned, is at most hi - lo exactly for the bytes in range.
  const __m128i low = _mm_set1_epi8(static_cast<char>(lo));
  const __m128i span = _mm_set1_epi8(static_cast<char>(hi - lo));
  return block_detail::maskOf(bytes_, [low, span](__m128i v) {
    const __m128i d = _mm_sub_epi8(v, low);
    return _mm_cmpeq_epi8(_mm_min_epu8(d, span), d);
  });
}

#else

inline std::uint64_t ByteBlock::equal(unsigned char b) const {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < kBlockBytes; ++i) mask |= std::uint64_t{bytes_[i] == b} << i;
  return mask;
}

inline std::uint64_t ByteBlock::within(unsigned char lo, unsigned char hi) const {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < kBlockBytes; ++i) {
    mask |= std::uint64_t{bytes_[i] >= lo && bytes_[i] <= hi} << i;
  }
  return mask;
}

#endif

}  // namespace tesvindo
