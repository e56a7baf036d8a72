#include "base/char_blocks.h"

namespace tesvindo {

std::size_t findAnyByte(std::string_view text, std::size_t from, std::string_view bytes) {
  for (std::size_t at = from; at < text.size(); at += kBlockBytes) {
    const ByteBlock block(text, at);
    std::uint64_t hits = 0;
    for (const char b : bytes) hits |= block.equal(static_cast<unsigned char>(b));
    hits &= lowBits(text.size() - at);
    if (hits != 0) return at + static_cast<std::size_t>(__builtin_ctzll(hits));
  }
  return std::string_view::npos;
}

std::size_t findBytes(std::string_view text, std::size_t from, std::string_view needle) {
  const auto first = static_cast<unsigned char>(needle[0]);
  const auto second = static_cast<unsigned char>(needle[1]);
  for (std::size_t at = from; at < text.size(); at += kBlockBytes) {
    const ByteBlock block(text, at);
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

std::size_t findCharPair(std::string_view text, std::size_t from, std::string_view pair,
                         bool strict) {
  const auto first = static_cast<unsigned char>(pair[0]);
  const auto second = static_cast<unsigned char>(pair[1]);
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
