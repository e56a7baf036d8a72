#include "pipeline/run_coding.h"

#include <cstdio>

#include "base/cp932.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/paths.h"
#include "base/replace.h"
#include "base/utf8.h"
#include "pipeline/messages.h"
#include "text/recode.h"

namespace tesvindo {
namespace {

bool isPlainAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// "U+XXXX" for a code point.
std::string codePointName(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

}  // namespace

bool RunCoding::readAsUtf8(std::string_view bytes) const {
  switch (choice_) {
    case InputEncoding::Sjis:
      return false;
    case InputEncoding::Utf8:
      return true;
    case InputEncoding::Auto:
      break;
  }
  if (bytes.starts_with(kUtf8Bom)) return true;
  // Plain ASCII reads the same either way, so it counts as no evidence for UTF-8 and leaves an
  // Auto run undecided.
  return !isPlainAscii(bytes) && firstInvalidUtf8(bytes) == std::string_view::npos;
}

void RunCoding::warn(const std::string& path, std::size_t line, std::string_view what,
                     std::vector<Diagnostic>& to) {
  // A file is read again by the cycle check, and may be imported more than once.
  if (!warned_.insert(path + '\0' + std::string(what)).second) return;
  std::string text = messageLines(what);
  if (text.ends_with("\r\n")) text.resize(text.size() - 2);
  to.push_back({false, shownPath(path), line, std::move(text)});
}

StageResult RunCoding::load(const std::string& path, std::string& text,
                            std::string_view unreadable) {
  LoadNotes notes;
  if (!fnLoadText(path, text, notes)) return fillIn(unreadable, shownPath(path));
  if (notes.cutLine > 0) warn(path, notes.cutLine, kMsgReadCut, cuts_);
  const bool asUtf8 = readAsUtf8(text);
  const bool first = !read_;
  read_ = true;
  if (choice_ != InputEncoding::Auto) {
    utf8_ = choice_ == InputEncoding::Utf8;
    decided_ = true;
  } else if (!decided_ && (asUtf8 || !isPlainAscii(text))) {
    utf8_ = asUtf8;
    decided_ = true;
  }
  if (first) bom_ = utf8_ && text.starts_with(kUtf8Bom);
  if (asUtf8) {
    if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
    Utf8Reading reading;
    text = utf8ToSjis(text, utf8_ ? &carry_ : nullptr, reading);
    if (reading.full) return fillIn(kMsgTooManyCarried, shownPath(path));
    if (reading.invalidLine > 0) warn(path, reading.invalidLine, kMsgReadNotUtf8, warnings_);
    if (reading.substituted > 0) {
      warn(path, reading.substitutedLine,
           fillIn(kMsgReadNoSjisForm, codePointName(reading.firstSubstituted),
                  std::to_string(reading.substituted)),
           warnings_);
    }
    return {};
  }
  const std::size_t bad = firstInvalidCp932(text);
  if (bad != std::string_view::npos) {
    if (choice_ == InputEncoding::Sjis) {
      warn(path, lineAt(text, bad), kMsgReadNotSjis, warnings_);
    } else {
      const std::size_t notUtf8 = lineAt(text, firstInvalidUtf8(text));
      warn(path, lineAt(text, bad), fillIn(kMsgReadNeither, std::to_string(notUtf8)), warnings_);
    }
  }
  // In a UTF-8 run the user-defined area carries other characters: the file's own
  // characters there (U+E000-U+E757) are carried like them.
  if (utf8_ && !carryUserDefined(text, carry_)) return fillIn(kMsgTooManyCarried, shownPath(path));
  return {};
}

// The result views either `text` or `buffer`, so both must outlive it.
std::string_view RunCoding::written(std::string_view text, std::string& buffer) const {
  if (!utf8_) return text;
  buffer.clear();
  // Empty text stays empty, without even a byte order mark.
  if (text.empty()) return buffer;
  if (bom_) buffer = kUtf8Bom;
  buffer += sjisToUtf8(text, &carry_);
  return buffer;
}

std::string RunCoding::fileName(std::string_view name) const {
  if (!utf8_) return cp932Path(name);
  return sjisToUtf8(normalizeSeparators(name), &carry_);
}

std::string RunCoding::shownPath(std::string_view path) {
  // Every run carries the characters of the names it shows, a Shift-JIS run too: the
  // codes stand for them in its messages only, as its texts are written as they are.
  return shownSystemPath(path, &carry_);
}

}  // namespace tesvindo
