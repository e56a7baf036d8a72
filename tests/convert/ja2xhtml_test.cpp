// Golden cases of the ja2xhtml converter, read from the case files in data/ (their format
// is described at the top of data/structure.txt).

#include "convert/ja2xhtml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/sjis.h"

namespace tesvindo {
namespace {

struct GoldenCase {
  std::string name;                          // file stem and line, for the test's name
  std::string where;                         // file:line and title, for failure messages
  std::vector<std::string> input, expected;  // UTF-8 lines with the tab markers
  std::string error;                         // a format error of the case file
};

void replaceAllIn(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t k = s.find(from); k != std::string::npos; k = s.find(from, k + to.size())) {
    s.replace(k, from.size(), to);
  }
}

// The case lines as a Shift-JIS text, each followed by CR LF.
std::string caseText(const std::vector<std::string>& lines) {
  std::string text;
  for (std::string line : lines) {
    replaceAllIn(line, "→", "\t");
    replaceAllIn(line, "␌", "\f");
    text += test::sj(std::u8string(line.begin(), line.end())) + "\r\n";
  }
  return text;
}

void readCaseFile(const std::filesystem::path& path, std::vector<GoldenCase>& cases) {
  enum class State { Outside, Input, Expected } state = State::Outside;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  GoldenCase c;
  std::string error;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (state == State::Outside && line.rfind("## ", 0) == 0) {
      const std::string stem = path.stem().string();
      c = GoldenCase{stem + "_L" + std::to_string(number),
                     path.filename().string() + ":" + std::to_string(number) + " " + line.substr(3),
                     {},
                     {},
                     {}};
      state = State::Input;
    } else if (state == State::Outside && !line.empty() && line[0] != '#') {
      error = "text outside a case at line " + std::to_string(number);
    } else if (state == State::Input && line == "----") {
      state = State::Expected;
    } else if (state == State::Input) {
      c.input.push_back(line);
    } else if (state == State::Expected && line == "====") {
      cases.push_back(c);
      state = State::Outside;
    } else if (state == State::Expected) {
      c.expected.push_back(line);
    }
  }
  if (state != State::Outside) error = "case not closed by ====";
  if (!error.empty()) {
    cases.push_back(GoldenCase{path.stem().string() + "_format", path.string(), {}, {}, error});
  }
}

std::vector<GoldenCase> loadCases() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(TESVINDO_TEST_DATA)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<GoldenCase> cases;
  for (const auto& file : files) readCaseFile(file, cases);
  return cases;
}

std::vector<std::string> splitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t k; (k = text.find("\r\n", start)) != std::string::npos; start = k + 2) {
    lines.push_back(text.substr(start, k - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start) + "  (no CR LF at the end)");
  return lines;
}

// Both texts line by line in UTF-8: "-" expected, "+" actual, tabs shown as "→".
std::string lineDiff(const std::string& expected, const std::string& actual) {
  const auto e = splitCrLf(expected), a = splitCrLf(actual);
  auto show = [](const std::string& sjis) {
    std::string s = test::utf8(sjis);
    replaceAllIn(s, "\t", "→");
    replaceAllIn(s, "\f", "␌");
    return s;
  };
  std::string out;
  for (std::size_t k = 0; k < std::max(e.size(), a.size()); ++k) {
    if (k < e.size() && k < a.size() && e[k] == a[k]) {
      out += "  " + show(e[k]) + "\n";
      continue;
    }
    if (k < e.size()) out += "- " + show(e[k]) + "\n";
    if (k < a.size()) out += "+ " + show(a[k]) + "\n";
  }
  return out;
}

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.where; }

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, ConvertsAsExpected) {
  const GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.where << ": " << c.error;
  const std::string expected = caseText(c.expected);
  const std::string actual = fnConvText(caseText(c.input));
  EXPECT_TRUE(actual == expected) << c.where << "\n" << lineDiff(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Cases, Golden, testing::ValuesIn(loadCases()),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                           return info.param.name;
                         });

TEST(ConvText, SplitsAtEveryKindOfLineBreak) {
  EXPECT_EQ(fnConvText("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(fnConvText(std::string("a\0b", 3)), "a\r\n");
}

}  // namespace
}  // namespace tesvindo
