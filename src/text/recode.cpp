/*
 * Converts text in both directions between UTF-8 and Shift-JIS, one character at a time, with
 * ASCII copied straight through. A CarryTable shared by the calls links the directions: utf8ToSjis
 * and carryUserDefined draw codes from it, and sjisToUtf8 reads them back, so text must be decoded
 * with the table that encoded it. Path display builds on utf8ToSjis and falls back to substitutes
 * when the table is full.
 */
#include "text/recode.h"

#include "base/cp932.h"
#include "base/paths.h"
#include "base/utf8.h"

namespace tesvindo {
namespace {

void appendCode(std::string& out, std::uint16_t code) {
  out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

}  // namespace

std::string utf8ToSjis(std::string_view text, CarryTable* carry, Utf8Reading& reading) {
  std::string out;
  out.reserve(text.size());
  std::size_t line = 1;
  for (std::size_t k = 0; k < text.size();) {
    const auto b = static_cast<unsigned char>(text[k]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      if (b == '\n' || (b == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n'))) ++line;
      ++k;
      continue;
    }
    const std::size_t length = utf8Length(text, k);
    char32_t cp = kReplacementChar;
    if (length == 0) {
      if (reading.invalidLine == 0) reading.invalidLine = line;
      ++k;
    } else {
      cp = utf8CodePoint(text, k, length);
      k += length;
    }
    const int code = cp932Code(cp);
    // Codes up to 0xFF are single bytes without a lead, and a negative code means none was found;
    // for 0xF040 the lead tested is 0xF0. With a table, such codes must not be written directly,
    // or they would be read back as carried characters.
    const bool userDefined =
        code > 0xFF && isUserDefinedLead(static_cast<unsigned char>(code >> 8));
    if (code >= 0 && !(carry && userDefined)) {
      appendCp932(out, code);
    } else if (carry) {
      const std::uint16_t carried = carry->carry(cp);
      // 0 means no code is left; the output so far is kept.
      if (carried == 0) {
        reading.full = true;
        break;
      }
      appendCode(out, carried);
    } else if (const int close = cp932BestFit(cp); close >= 0) {
      appendCp932(out, close);
    } else {
      out += kSjisSubstitute;
      if (length == 0) continue;  // told as a byte that is no UTF-8
      if (reading.substituted++ == 0) {
        reading.firstSubstituted = cp;
        reading.substitutedLine = line;
      }
    }
  }
  return out;
}

std::string sjisToUtf8(std::string_view text, const CarryTable* carry) {
  std::string out;
  // Two bytes often become three, hence the extra half; half-width katakana grow from one to
  // three, so the string may still reallocate.
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t k = 0; k < text.size();) {
    const auto b = static_cast<unsigned char>(text[k]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++k;
      continue;
    }
    std::size_t length = 1;
    char32_t cp = cp932Char(text, k, length);
    if (carry && length == 2 && isUserDefinedLead(b)) {
      cp = carry->carried(
          static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[k + 1])));
      if (cp == 0) cp = kReplacementChar;
    }
    appendUtf8(out, cp == kNoChar ? kReplacementChar : cp);
    k += length;
  }
  return out;
}

// Works in place, two bytes for two, so offsets stay valid. On false, the characters before the
// failing one are already recoded.
bool carryUserDefined(std::string& text, CarryTable& carry) {
  for (std::size_t k = 0; k < text.size();) {
    std::size_t length = 1;
    const char32_t cp = cp932Char(text, k, length);
    if (length == 2 && isUserDefinedLead(static_cast<unsigned char>(text[k])) && cp != kNoChar) {
      const std::uint16_t code = carry.carry(cp);
      if (code == 0) return false;
      text[k] = static_cast<char>(code >> 8);
      text[k + 1] = static_cast<char>(code & 0xFF);
    }
    k += length;
  }
  return true;
}

namespace {

// A UTF-8 name as shownSystemPath shows it.
std::string shownUtf8Name(std::string_view name, CarryTable* carry) {
  Utf8Reading reading;
  std::string shown = utf8ToSjis(name, carry, reading);
  // The first pass was cut short, so the whole name is converted again; without a table nothing
  // can stop it early.
  if (reading.full) shown = utf8ToSjis(name, nullptr, reading);
  return shown;
}

}  // namespace

std::string shownSystemPath(std::string_view path, CarryTable* carry) {
  bool ascii = true;
  for (const char c : path) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(path);
  if (firstInvalidUtf8(path) == std::string_view::npos) return shownUtf8Name(path, carry);
  std::string shown;
  for (const PathPart& part : pathParts(path)) {
    shown += part.utf8 ? shownUtf8Name(part.bytes, carry) : std::string(part.bytes);
  }
  return shown;
}

std::size_t lineAt(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t k = 0; k < offset && k < text.size(); ++k) {
    if (text[k] == '\n' || (text[k] == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

}  // namespace tesvindo
