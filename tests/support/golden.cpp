/*
 * Reads golden case files into GoldenCase values and converts texts to and from their readable
 * form. readGoldenCases sorts a folder's files and passes each to readGoldenCaseFile, which
 * appends to one shared vector. A format error is not thrown but becomes an extra case with
 * `error` set, so a suite has to look at that field. goldenText turns markers into bytes, and
 * lineDiff shows tabs and form feeds as markers again.
 */
#include "support/golden.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/sjis.h"

namespace tesvindo::test {
namespace {

void replaceAllIn(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty, or the loop would not end.
  for (std::size_t k = s.find(from); k != std::string::npos; k = s.find(from, k + to.size())) {
    s.replace(k, from.size(), to);
  }
}

}  // namespace

void readGoldenCaseFile(const std::filesystem::path& path,
                        const std::function<bool(std::string_view)>& isHeader,
                        std::vector<GoldenCase>& cases) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  bool inCase = false;
  GoldenCase c;
  std::string error;
  // In a Markdown file, only the lines of "```case" fences hold cases.
  const bool markdown = path.extension() == ".md";
  bool inFence = false;
  for (int number = 1; std::getline(in, line); ++number) {
    // The stream is binary, so a CR LF file leaves its CR on the line, and "====" would not match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (markdown && !inFence) {
      inFence = line == "```case";
      continue;
    }
    if (markdown && line == "```") {
      inFence = false;
      continue;
    }
    if (!inCase && line.rfind("## ", 0) == 0) {
      c = GoldenCase{path.stem().string() + "_L" + std::to_string(number),
                     path.filename().string() + ":" + std::to_string(number) + " " + line.substr(3),
                     {{"", {}}},
                     {}};
      inCase = true;
    } else if (!inCase && !line.empty() && line[0] != '#') {
      error = "text outside a case at line " + std::to_string(number);
    } else if (inCase && line == "====") {
      cases.push_back(c);
      inCase = false;
    } else if (inCase && isHeader(line)) {
      c.sections.push_back({line, {}});
    } else if (inCase) {
      c.sections.back().lines.push_back(line);
    }
  }
  if (inCase) error = "case not closed by ====";
  if (!error.empty()) {
    cases.push_back(GoldenCase{path.stem().string() + "_format", path.string(), {}, error});
  }
}

namespace {

std::vector<std::string> splitCrLf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final CR LF adds no empty line, while text after the last one gets a note, so a missing line
  // end shows up as a difference.
  for (std::size_t k; (k = text.find("\r\n", start)) != std::string::npos; start = k + 2) {
    lines.emplace_back(text.substr(start, k - start));
  }
  if (start < text.size()) {
    lines.push_back(std::string(text.substr(start)) + "  (no CR LF at the end)");
  }
  return lines;
}

}  // namespace

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.where; }

std::vector<GoldenCase> readGoldenCases(const std::string& directory,
                                        const std::function<bool(std::string_view)>& isHeader) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // directory_iterator promises no order.
  std::sort(files.begin(), files.end());
  std::vector<GoldenCase> cases;
  for (const auto& file : files) readGoldenCaseFile(file, isHeader, cases);
  return cases;
}

std::string unmarkedHeader(const std::string& header, bool& inUtf8) {
  constexpr std::string_view kUtf8Mark = " (UTF-8)";
  inUtf8 = header.ends_with(kUtf8Mark);
  return inUtf8 ? header.substr(0, header.size() - kUtf8Mark.size()) : header;
}

std::string goldenText(const std::vector<std::string>& lines, bool inUtf8) {
  std::string text;
  for (std::string line : lines) {
    // Markers are replaced while the line is still UTF-8, because their bytes would not be found
    // after the conversion.
    replaceAllIn(line, "→", "\t");
    replaceAllIn(line, "␌", "\f");
    replaceAllIn(line, "␣", " ");
    text += (inUtf8 ? line : sj(std::u8string(line.begin(), line.end()))) + "\r\n";
  }
  return text;
}

std::string lineDiff(std::string_view expected, std::string_view actual, bool inUtf8) {
  const auto e = splitCrLf(expected), a = splitCrLf(actual);
  auto show = [inUtf8](const std::string& line) {
    std::string s = inUtf8 ? line : utf8(line);
    replaceAllIn(s, "\t", "→");
    replaceAllIn(s, "\f", "␌");
    return s;
  };
  std::string out;
  for (std::size_t k = 0; k < std::max(e.size(), a.size()); ++k) {
    // Lines pair up by position, not by alignment, so one inserted line can mark all that follow
    // as different.
    if (k < e.size() && k < a.size() && e[k] == a[k]) {
      out += "  " + show(e[k]) + "\n";
      continue;
    }
    if (k < e.size()) out += "- " + show(e[k]) + "\n";
    if (k < a.size()) out += "+ " + show(a[k]) + "\n";
  }
  return out;
}

}  // namespace tesvindo::test
