/*
 * Turns test cases and example files below a source folder into sites and plain texts. Cases read
 * from golden files pass through addSites, which keeps their file sections and has siteText
 * rebuild the contents, while the example site is read from disk byte for byte. convertBodies
 * works on sites already built this way and cuts the convert blocks out of them. Nothing is kept
 * between calls.
 */
#include "seeds/seed_sources.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "support/golden.h"

namespace tesvindo::fuzz {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool isSiteHeader(std::string_view line) { return line.rfind("--- ", 0) == 0; }

// The case's lines with the marker of the run's directory dropped: paths then stay
// relative to the definition file.
std::string siteText(std::vector<std::string> lines, bool inUtf8) {
  constexpr std::string_view kDirMarker = "@DIR@";
  for (std::string& line : lines) {
    // Each pass shortens the line by one marker, so the search may start from the front again and
    // still ends.
    for (std::size_t k; (k = line.find(kDirMarker)) != std::string::npos;) {
      line.erase(k, kDirMarker.size());
    }
  }
  return test::goldenText(lines, inUtf8);
}

void addSites(const std::vector<test::GoldenCase>& cases, std::vector<Site>& sites) {
  for (const test::GoldenCase& c : cases) {
    Site site{c.name, {}};
    for (const test::GoldenSection& s : c.sections) {
      bool inUtf8 = false;
      const std::string header = test::unmarkedHeader(s.header, inUtf8);
      if (header.rfind("--- file ", 0) == 0) {
        // The prefix is 9 bytes long, so "--- file a.txt" gives the path "a.txt".
        site.files.emplace_back(header.substr(9), siteText(s.lines, inUtf8));
      }
    }
    // Cases without a file section yield no site.
    if (!site.files.empty()) sites.push_back(std::move(site));
  }
}

// A line whose directive, "{:" and spaces, begins with "end".
bool isEndLine(std::string_view line) {
  const std::size_t directive = line.find("{:");
  if (directive == std::string_view::npos) return false;
  const std::size_t word = line.find_first_not_of(' ', directive + 2);
  return word != std::string_view::npos && line.substr(word, 3) == "end";
}

}  // namespace

std::vector<Site> goldenSites(const fs::path& source) {
  std::vector<Site> sites;
  addSites(test::readGoldenCases((source / "tests/pipeline/cases").string(), isSiteHeader), sites);
  std::vector<test::GoldenCase> guide;
  test::readGoldenCaseFile(source / "docs/guide.md", isSiteHeader, guide);
  addSites(guide, sites);
  return sites;
}

Site exampleSite(const fs::path& source) {
  const fs::path dir = source / "examples/site";
  Site site{"example_site", {{"site.txt", readBytes(dir / "site.txt")}}};
  // The iterator's order is unspecified, so the parts may follow site.txt in a different order
  // elsewhere.
  for (const auto& entry : fs::directory_iterator(dir / "parts")) {
    if (entry.path().extension() != ".txt") continue;
    site.files.emplace_back("parts/" + entry.path().filename().string(), readBytes(entry.path()));
  }
  return site;
}

std::vector<std::string> converterCases(const fs::path& source) {
  std::vector<std::string> inputs;
  const auto cases = test::readGoldenCases((source / "tests/convert/data").string(),
                                           [](std::string_view line) { return line == "----"; });
  for (const test::GoldenCase& c : cases) {
    // Only the first section counts as input; a case without sections is skipped.
    if (!c.sections.empty()) inputs.push_back(test::goldenText(c.sections.front().lines));
  }
  return inputs;
}

std::vector<std::string> convertBodies(const std::vector<Site>& sites) {
  std::vector<std::string> bodies;
  for (const Site& site : sites) {
    for (const auto& file : site.files) {
      const std::string& text = file.second;
      std::string body;
      bool inBody = false;
      for (std::size_t start = 0, end; start < text.size(); start = end + 2) {
        end = text.find("\r\n", start);
        // An unended last line runs to the end of the text, and start then moves past the size,
        // which ends the loop.
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        // The first end directive of whatever kind closes the body, and a body still open at the
        // end of its file is dropped.
        if (inBody && isEndLine(line)) {
          bodies.push_back(body);
          inBody = false;
        } else if (inBody) {
          body.append(line).append("\r\n");
        } else if (line.find("begin-exec-convert(") != std::string_view::npos) {
          body.clear();
          inBody = true;
        }
      }
    }
  }
  return bodies;
}

}  // namespace tesvindo::fuzz
