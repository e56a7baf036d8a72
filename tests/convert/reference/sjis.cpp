/*
 * Views the literal's char8_t bytes as char, which aliasing rules allow, recodes them with
 * utf8ToSjis and drops the reading unlooked at.
 */
#include "convert/reference/sjis.h"

#include "text/recode.h"

namespace tesvindo::reference {

std::string sjis(std::u8string_view text) {
  Utf8Reading reading;
  return utf8ToSjis(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                    nullptr, reading);
}

}  // namespace tesvindo::reference
