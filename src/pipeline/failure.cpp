/*
 * Fills the numbered placeholders of a message by plain text replacement through fnReplaceAll,
 * "%1%" before "%2%".
 */
#include "pipeline/failure.h"

#include "base/replace.h"

namespace tesvindo {

std::string fnFill(std::string_view text, std::string_view first) {
  return fnReplaceAll(text, "%1%", first);
}

std::string fnFill(std::string_view text, std::string_view first, std::string_view second) {
  return fnReplaceAll(fnReplaceAll(text, "%1%", first), "%2%", second);
}

}  // namespace tesvindo
