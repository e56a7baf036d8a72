#pragma once
// Golden case files: small UTF-8 text files of cases, each a title line "## ..." and
// sections of lines, closed by "====". Lines starting with "#" between cases are
// comments. The reader leaves the meaning of the sections to the suite.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tesvindo::test {

// A run of lines under one header line ("" for the lines before the first header).
struct GoldenSection {
  std::string header;
  std::vector<std::string> lines;  // UTF-8, with the tab and form-feed markers
};

struct GoldenCase {
  std::string name;   // file stem and line of the title ("structure_L9"), for the test's name
  std::string where;  // "file:line title", for failure messages
  std::vector<GoldenSection> sections;
  std::string error;  // a format error of the case file, or empty
};

// Prints where the case is, so parameterised tests name it instead of dumping bytes.
void PrintTo(const GoldenCase& c, std::ostream* os);

// Gives a parameterised test the name of its golden case.
struct GoldenCaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

// Every case of every "*.txt" file in `directory`, in file name order. A line for
// which `isHeader` holds opens a section; a file that breaks the format gives one
// case whose `error` says how.
std::vector<GoldenCase> readGoldenCases(const std::string& directory,
                                        const std::function<bool(std::string_view)>& isHeader);

// Every case of one case file, appended to `cases`. In a Markdown file (".md") only the
// lines between a "```case" line and the next "```" line count.
void readGoldenCaseFile(const std::filesystem::path& path,
                        const std::function<bool(std::string_view)>& isHeader,
                        std::vector<GoldenCase>& cases);

// A section header without the " (UTF-8)" that marks a text in UTF-8; `inUtf8` tells
// whether it had one.
std::string unmarkedHeader(const std::string& header, bool& inUtf8);

// Case lines as a Shift-JIS text (`inUtf8`: a UTF-8 text), each line followed by CR LF:
// "→" stands for a tab, "␌" for a form feed and "␣" for a space (where one at the end of
// a line matters).
std::string goldenText(const std::vector<std::string>& lines, bool inUtf8 = false);

// Two CR LF texts (Shift-JIS, or UTF-8 with `inUtf8`) line by line in UTF-8: "-"
// expected, "+" actual, "  " both; tabs and form feeds shown by their markers.
std::string lineDiff(std::string_view expected, std::string_view actual, bool inUtf8 = false);

}  // namespace tesvindo::test
