/*
 * Searches text one block at a time, turning each block into a bit mask whose lowest set bit gives
 * the first hit. Two of the searches go purely by bytes, so a hit may fall on the second half of a
 * double-byte character; the pair search also requires that a character begins there. The
 * yes-or-no search splits a large text among threads and runs the byte search on each share.
 */
#include "base/char_blocks.h"

#include <atomic>

#include "base/threads.h"

namespace tesvindo {

std::size_t findAnyByte(std::string_view text, std::size_t from, std::string_view bytes) {
  for (std::size_t at = from; at < text.size(); at += kBlockBytes) {
    const ByteBlock block(text, at);
    std::uint64_t hits = 0;
    for (const char b : bytes) hits |= block.equal(static_cast<unsigned char>(b));
    // Drops hits beyond the end of the text, which the last block can reach past.
    hits &= lowBits(text.size() - at);
    if (hits != 0) return at + static_cast<std::size_t>(__builtin_ctzll(hits));
  }
  return std::string_view::npos;
}

// Reads two bytes of the needle unconditionally, so it must hold at least two.
std::size_t findBytes(std::string_view text, std::size_t from, std::string_view needle) {
  const auto first = static_cast<unsigned char>(needle[0]);
  const auto second = static_cast<unsigned char>(needle[1]);
  for (std::size_t at = from; at < text.size(); at += kBlockBytes) {
    const ByteBlock block(text, at);
    // The byte after the block is passed in so that a needle straddling two blocks still becomes a
    // candidate at its first byte.
    std::uint64_t hits = block.equal(first) &
                         followedBy(block, second, byteAt(text, at + kBlockBytes)) &
                         lowBits(text.size() - at);
    for (; hits != 0; hits &= hits - 1) {
      const std::size_t k = at + static_cast<std::size_t>(__builtin_ctzll(hits));
      if (text.substr(k, needle.size()) == needle) return k;
    }
  }
  return std::string_view::npos;
}

bool holdsBytes(std::string_view text, std::string_view needle, std::size_t partBytes,
                std::size_t maxThreads) {
  const std::size_t parts = text.size() / partBytes;
  if (threadsFor(parts, maxThreads) < 2)
    return findBytes(text, 0, needle) != std::string_view::npos;
  // Each part also holds the bytes up to a needle's length after its share, so that a
  // needle across two shares is found in the first.
  const std::size_t share = text.size() / parts;
  std::atomic<bool> found{false};
  eachPart(parts, maxThreads, [&](std::size_t k) {
    if (found.load(std::memory_order_relaxed)) return;
    // With 1000 bytes in 3 parts and a 4-byte needle, share is 333 and the first part ends at 336,
    // so a match at 332 is whole.
    const std::size_t end = k + 1 == parts ? text.size() : (k + 1) * share + needle.size() - 1;
    const std::string_view part = text.substr(k * share, end - k * share);
    if (findBytes(part, 0, needle) != std::string_view::npos) found = true;
  });
  return found;
}

std::size_t findCharPair(std::string_view text, std::size_t from, std::string_view pair,
                         bool strict) {
  const auto first = static_cast<unsigned char>(pair[0]);
  const auto second = static_cast<unsigned char>(pair[1]);
  // Carried from block to block, so no block may be skipped.
  CharStarts starts;
  for (std::size_t at = from; at < text.size(); at += kBlockBytes) {
    const ByteBlock block(text, at);
    const std::uint64_t begins =
        strict ? strictCharStarts(starts, block) : charStarts(starts, block);
    const std::uint64_t hits = begins & block.equal(first) &
                               followedBy(block, second, byteAt(text, at + kBlockBytes)) &
                               lowBits(text.size() - at);
    if (hits != 0) return at + static_cast<std::size_t>(__builtin_ctzll(hits));
  }
  return std::string_view::npos;
}

}  // namespace tesvindo
