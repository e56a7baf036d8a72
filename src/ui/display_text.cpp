#include "ui/display_text.h"

#include <iconv.h>

#include <cerrno>

#include "base/bytes.h"
#include "text/carry_table.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace tesvindo {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

class Cp932Decoder {
 public:
  Cp932Decoder() : cd_(iconv_open("UTF-8", "CP932")) {}
  ~Cp932Decoder() {
    if (ok()) iconv_close(cd_);
  }
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Appends the UTF-8 form of `in`; stops at the first byte it cannot convert and
  // returns how many bytes it consumed.
  std::size_t decode(std::string_view in, std::string& out) {
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buffer[512];
    while (left > 0) {
      char* dst = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, dst - buffer);
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return in.size() - left;
  }

 private:
  iconv_t cd_;
};

// Appends the UTF-8 form of `sjis`, which holds no CR, through iconv.
void appendDecoded(std::string_view sjis, std::string& utf8) {
  static Cp932Decoder decoder;
  std::size_t pos = 0;
  while (pos < sjis.size()) {
    const std::string_view run = sjis.substr(pos);
    const std::size_t used = decoder.ok() ? decoder.decode(run, utf8) : 0;
    pos += used;
    if (used < run.size()) {
      // Skip the undecodable character whole, so its trail byte is not read as ASCII.
      pos += std::min(charLength(sjis, pos), sjis.size() - pos);
      utf8 += kReplacement;
    }
  }
}

// The carried character of the code at k, or 0 when no carried code starts there.
char32_t carriedAt(std::string_view sjis, std::size_t k, const CarryTable& carried) {
  const auto lead = static_cast<unsigned char>(sjis[k]);
  if (!isUserDefinedLead(lead) || k + 1 >= sjis.size()) return 0;
  const auto trail = static_cast<unsigned char>(sjis[k + 1]);
  if (trailIndex(trail) < 0) return 0;
  const char32_t cp = carried.carried(static_cast<std::uint16_t>(lead << 8 | trail));
  return cp == 0 ? kReplacementChar : cp;
}

}  // namespace

std::string displayText(std::string_view sjis, const CarryTable* carried) {
  if (carried != nullptr && carried->size() == 0) carried = nullptr;
  std::string utf8;
  std::size_t start = 0;  // of the text not yet shown
  const auto flush = [&](std::size_t end) { appendDecoded(sjis.substr(start, end - start), utf8); };
  for (std::size_t k = 0; k < sjis.size();) {
    if (sjis[k] == '\r') {
      flush(k);
      utf8 += '\n';
      k += (k + 1 < sjis.size() && sjis[k + 1] == '\n') ? 2 : 1;
      start = k;
      continue;
    }
    const char32_t cp = carried ? carriedAt(sjis, k, *carried) : 0;
    if (cp != 0) {
      flush(k);
      appendUtf8(utf8, cp);
      k += 2;
      start = k;
      continue;
    }
    // A CR is never the second byte of a character.
    k += strictCharLength(sjis, k);
  }
  flush(sjis.size());
  return utf8;
}

std::string displayPath(std::string_view path) {
  if (firstInvalidUtf8(path) == std::string_view::npos) return std::string(path);
  return displayText(path);
}

}  // namespace tesvindo
