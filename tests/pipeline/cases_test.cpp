// Golden cases of whole runs, read from the case files in cases/ (their format is
// described at the top of cases/basics.txt): each case writes the files of a small site
// into a fresh directory, runs its definition file and compares the memo, the log and
// the exported files.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "run_fixture.h"
#include "support/golden.h"
#include "support/system.h"

namespace tesvindo::test {
namespace {

constexpr std::string_view kDirMarker = "@DIR@";

bool isHeader(std::string_view line) { return line.rfind("--- ", 0) == 0; }

std::vector<GoldenCase> loadCases() {
  return readGoldenCases(TESVINDO_SOURCE_DIR "/tests/pipeline/cases", isHeader);
}

class SiteCases : public PipelineRun, public ::testing::WithParamInterface<GoldenCase> {
 protected:
  // The lines as Shift-JIS (or UTF-8) CR LF text, with the marker of the run's
  // directory filled.
  std::string text(std::vector<std::string> lines, bool inUtf8 = false) const {
    for (auto& line : lines) {
      for (std::size_t k; (k = line.find(kDirMarker)) != std::string::npos;) {
        line.replace(k, kDirMarker.size(), dir.path());
      }
    }
    return goldenText(lines, inUtf8);
  }

  void expectText(std::string_view what, const std::string& expected, const std::string& actual,
                  bool inUtf8 = false) {
    EXPECT_TRUE(actual == expected) << GetParam().where << ": " << what << "\n"
                                    << lineDiff(expected, actual, inUtf8);
  }

  // Every file under the run's directory, by its relative path.
  std::set<std::string> filesLeft() const {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fsPath(dir.path()))) {
      if (entry.is_regular_file()) {
        files.insert(pathBytes(std::filesystem::relative(entry.path(), fsPath(dir.path()))));
      }
    }
    return files;
  }
};

TEST_P(SiteCases, RunAsExpected) {
  const GoldenCase& c = GetParam();
  ASSERT_TRUE(c.error.empty()) << c.where << ": " << c.error;
  ASSERT_TRUE(c.sections.front().lines.empty()) << c.where << ": lines before the first section";

  std::vector<std::string> inputs;
  std::string memoExpected = sj(std::u8string(kMemoDone.begin(), kMemoDone.end()));
  for (const auto& s : c.sections) {
    bool inUtf8 = false;
    const std::string header = unmarkedHeader(s.header, inUtf8);
    if (header.rfind("--- file ", 0) == 0) {
      inputs.push_back(header.substr(9));
      dir.write(inputs.back(), text(s.lines, inUtf8));
    } else if (s.header == "--- memo") {
      memoExpected = text(s.lines);
    }
  }
  ASSERT_FALSE(inputs.empty()) << c.where << ": no \"--- file\" section";
  const bool passed = fnMorvaneText(dir.path() + inputs.front(), form, options());

  expectText("memo", slashedSjis(memoExpected), slashedSjis(form.memo()));
  // A run passes when it reaches its last stage; warnings may follow that line.
  EXPECT_EQ(passed, memoExpected.find(sj(u8"完了しました。\r\n")) != std::string::npos) << c.where;
  // Names as the file system gives them back.
  std::set<std::string> expectedFiles;
  for (const auto& input : inputs) expectedFiles.insert(pathBytes(fsPath(input)));
  expectedFiles.insert("tesvindo.log");  // checked only when the case gives it
  for (const auto& s : c.sections) {
    bool inUtf8 = false;
    const std::string header = unmarkedHeader(s.header, inUtf8);
    if (header == "--- lamps") {
      ASSERT_EQ(s.lines.size(), 1u) << c.where << ": one line, the number of lamps lit";
      EXPECT_EQ(lit(), std::stoi(s.lines[0])) << c.where;
    } else if (header == "--- log") {
      expectText("tesvindo.log", text(s.lines, inUtf8), dir.read("tesvindo.log"), inUtf8);
    } else if (header.rfind("--- export ", 0) == 0) {
      const std::string path = header.substr(11);
      expectedFiles.insert(pathBytes(fsPath(path)));
      EXPECT_TRUE(dir.exists(path)) << c.where << ": " << path << " not written";
      expectText(path, text(s.lines, inUtf8), dir.read(path), inUtf8);
    } else if (header.rfind("--- file ", 0) != 0 && header != "--- memo" && !header.empty()) {
      ADD_FAILURE() << c.where << ": unknown section " << s.header;
    }
  }
  for (const auto& path : filesLeft()) {
    EXPECT_TRUE(expectedFiles.count(path)) << c.where << ": unexpected file " << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SiteCases, ::testing::ValuesIn(loadCases()), GoldenCaseName());

// The examples of the authors' guide.
std::vector<GoldenCase> loadGuideExamples() {
  std::vector<GoldenCase> cases;
  readGoldenCaseFile(TESVINDO_SOURCE_DIR "/docs/guide.md", isHeader, cases);
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Guide, SiteCases, ::testing::ValuesIn(loadGuideExamples()),
                         GoldenCaseName());

}  // namespace
}  // namespace tesvindo::test
