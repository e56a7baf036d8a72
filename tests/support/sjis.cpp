#include "support/sjis.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace tesvindo::test {
namespace {

// Converts with iconv; returns false at the first byte it cannot convert.
bool convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buf[256];
  bool ok = true;
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, dst - buf);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

std::string sj(std::u8string_view utf8text) {
  std::string in(reinterpret_cast<const char*>(utf8text.data()), utf8text.size());
  std::string out;
  if (!convert("CP932", "UTF-8", in, out)) {
    ADD_FAILURE() << "not convertible to Shift-JIS: " << in;
  }
  return out;
}

std::string utf8(std::string_view sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    const auto b = static_cast<unsigned char>(sjis[i]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    size_t n = (lead && i + 1 < sjis.size()) ? 2 : 1;
    std::string piece;
    if (convert("UTF-8", "CP932", sjis.substr(i, n), piece)) {
      out += piece;
    } else {
      for (size_t j = i; j < i + n; ++j) {
        char h[8];
        std::snprintf(h, sizeof h, "\\x%02X", (unsigned char)sjis[j]);
        out += h;
      }
    }
    i += n;
  }
  return out;
}

std::string sjLines(const std::vector<std::u8string>& lines) {
  std::string out;
  for (const auto& l : lines) out += sj(l) + "\r\n";
  return out;
}

std::string hex(std::string_view bytes) {
  std::string out;
  char h[4];
  for (unsigned char c : bytes) {
    std::snprintf(h, sizeof h, "%02X ", c);
    out += h;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace tesvindo::test
