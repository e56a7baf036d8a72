// Fuzz target: the pattern services, any pattern of the dialect against any text.
//
// Input: one byte of settings (bit 0 multi-line, bit 1 ignore case, bits 2-3 the match
// index n, bits 4-7 the group k + 1), then the pattern, the text and the template,
// separated by zero bytes (which no pattern or text of the system holds).
//
// Property: each operation gives a result or raises ERegExpr, nothing else, and the
// results agree: match offsets lie inside the text in order; fnRegPos and fnRegMatch
// give what regSearch found; matches come in rising order without overlapping; the
// template "$&" gives the text back; and a result does not change when asked again
// after other calls (compiled patterns are cached).

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "harness/check.h"
#include "text/regexp.h"

namespace {

using namespace tesvindo;
using namespace tesvindo::fuzz;

struct Input {
  bool multiLine, ignoreCase;
  int n, k;
  std::string_view pattern, text, tmpl;
};

Input readInput(std::string_view data) {
  const auto settings = static_cast<unsigned char>(data[0]);
  Input in{(settings & 1) != 0,
           (settings & 2) != 0,
           (settings >> 2) & 3,
           (settings >> 4) - 1,
           {},
           {},
           {}};
  std::string_view* parts[] = {&in.pattern, &in.text, &in.tmpl};
  std::string_view rest = data.substr(1);
  for (std::string_view* part : parts) {
    const std::size_t zero = rest.find('\0');
    *part = rest.substr(0, zero);
    rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
  }
  return in;
}

void checkMatch(const RegMatch& m, std::size_t size) {
  for (int g = 0; g < kRegGroups; ++g) {
    const bool none = m.start[g] == -1 && m.end[g] == -1;
    fuzzCheck(none || (0 <= m.start[g] && m.start[g] <= m.end[g] &&
                       m.end[g] <= static_cast<std::ptrdiff_t>(size)),
              "group " + std::to_string(g) + " lies outside the text or ends before it starts");
  }
  fuzzCheck(m.start[0] >= 0, "a match without its whole-match group");
}

void checkOperations(const Input& in) {
  const std::string first = fnRegReplace(in.text, in.pattern, in.tmpl, in.multiLine, in.ignoreCase);

  RegMatch found;
  const bool any = regSearch(in.pattern, in.text, in.multiLine, in.ignoreCase, found);
  if (any) checkMatch(found, in.text.size());
  const std::string_view whole = any ? found.group(in.text, 0) : std::string_view();
  fuzzCheck(fnRegMatch(in.pattern, in.text, 0, -1, in.multiLine, in.ignoreCase) == whole,
            "fnRegMatch's whole first match differs from regSearch's");
  if (any && in.k >= 0) {
    fuzzCheck(fnRegMatch(in.pattern, in.text, 0, in.k, in.multiLine, in.ignoreCase) ==
                  found.group(in.text, in.k + 1),
              "fnRegMatch's group differs from regSearch's");
  }

  RegMatch plain;
  const bool anyPlain = regSearch(in.pattern, in.text, false, in.ignoreCase, plain);
  const std::ptrdiff_t pos = fnRegPos(in.pattern, in.ignoreCase, in.text, 0);
  fuzzCheck(pos == (anyPlain ? plain.start[0] : -1), "fnRegPos differs from regSearch");
  const std::ptrdiff_t nth = fnRegPos(in.pattern, in.ignoreCase, in.text, in.n + 1);
  fuzzCheck(
      nth == -1 || (pos >= 0 && nth > pos && nth <= static_cast<std::ptrdiff_t>(in.text.size())),
      "a later match that does not lie after the first");

  fuzzCheck(fnRegReplace(in.text, in.pattern, "$&", in.multiLine, in.ignoreCase) == in.text,
            "replacing every match by itself changed the text");
  fuzzCheck(fnRegReplace(in.text, in.pattern, in.tmpl, in.multiLine, in.ignoreCase) == first,
            "the same replacement gave another result the second time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Input in = readInput(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    checkOperations(in);
    fuzzCheck(!in.pattern.empty(), "the empty pattern was accepted");
  } catch (const ERegExpr& e) {
    fuzzCheck(*e.what() != '\0', "a pattern error without a message");
  } catch (const std::exception& e) {
    fuzzFail(std::string("an exception other than the pattern error: ") + e.what());
  }
  return 0;
}
