#include "ui/display_text.h"

#include <iconv.h>

#include <cerrno>

#include "base/bytes.h"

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

}  // namespace

std::string displayText(std::string_view sjis) {
  static Cp932Decoder decoder;
  std::string utf8;
  std::size_t pos = 0;
  while (pos < sjis.size()) {
    if (sjis[pos] == '\r') {
      utf8 += '\n';
      pos += (pos + 1 < sjis.size() && sjis[pos + 1] == '\n') ? 2 : 1;
      continue;
    }
    std::size_t end = sjis.find('\r', pos);
    if (end == std::string_view::npos) end = sjis.size();
    const std::string_view run = sjis.substr(pos, end - pos);
    const std::size_t used = decoder.ok() ? decoder.decode(run, utf8) : 0;
    pos += used;
    if (used < run.size()) {
      // Skip the undecodable character whole, so its trail byte is not read as ASCII.
      pos += std::min(charLength(sjis, pos), end - pos);
      utf8 += kReplacement;
    }
  }
  return utf8;
}

}  // namespace tesvindo
