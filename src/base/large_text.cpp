#include "base/large_text.h"

#include <cstdint>

#include "base/platform.h"

namespace tesvindo {
namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void reserveLargeText(std::string& text, std::size_t bytes) {
  const std::size_t before = text.capacity();
  text.reserve(bytes);
  if (text.capacity() == before || text.capacity() < 2 * kHugePage) return;
  // Advice for the whole pages inside the room; one the system refuses changes nothing.
  const auto start = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t last = (start + text.capacity()) & ~(kPage - 1);
  if (last > first) platform::adviseHugePages(reinterpret_cast<void*>(first), last - first);
}

}  // namespace tesvindo
