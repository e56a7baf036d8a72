#include "base/bytes.h"

namespace tesvindo {

ByteClass byteClass(std::string_view text, std::size_t k) {
  const auto byte = static_cast<unsigned char>(text[k]);
  if (byte == 0) return ByteClass::Single;
  std::size_t leads = 0;
  while (leads < k && isLeadByte(static_cast<unsigned char>(text[k - leads - 1]))) ++leads;
  if (leads % 2 == 1) return ByteClass::Trail;
  return isLeadByte(byte) ? ByteClass::Lead : ByteClass::Single;
}

bool isCharBoundary(std::string_view text, std::size_t k) {
  return k >= text.size() || byteClass(text, k) != ByteClass::Trail;
}

bool isCharBoundaryFrom(std::string_view text, std::size_t from, std::size_t k) {
  if (k >= text.size() || text[k] == 0) return true;
  // A boundary at `from` means the lead run before it is even, so the run's
  // parity is decided by the bytes from `from` on.
  std::size_t leads = 0;
  while (k - leads > from && isLeadByte(static_cast<unsigned char>(text[k - leads - 1]))) ++leads;
  return leads % 2 == 0;
}

}  // namespace tesvindo
