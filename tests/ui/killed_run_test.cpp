// A run killed at any moment of its export stage: every export is whole afterwards,
// holding what it held before or its new text, and the next run completes and leaves
// no temporary file anywhere in the site.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "support/program.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

namespace fs = std::filesystem;

constexpr int kPages = 3000;
constexpr int kLines = 40;  // of each page: some kilobytes
const char* const kFolders[] = {"a", "b", "c/d"};

std::string pageLine(int version, const std::string& page, int line) {
  return "<p>version " + std::to_string(version) + ", page " + page + ", line " +
         std::to_string(line) + ": the same words on every page of the site.</p>\r\n";
}

// The pages of version `version`, each in one of the folders.
std::string site(int version) {
  std::string def = "{: begin-define-table(t) :}\r\nn\tdir\r\n";
  for (int n = 0; n < kPages; ++n) def += std::to_string(n) + "\t" + kFolders[n % 3] + "\r\n";
  def +=
      "{: end :}\r\n{: begin-exec-loop(t as r) :}\r\n"
      "{: begin-define-export({: loop(r.dir) :}/{: loop(r.n) :}.html) :}\r\n";
  for (int line = 0; line < kLines; ++line) def += pageLine(version, "{: loop(r.n) :}", line);
  return def + "{: end :}\r\n{: end :}\r\n";
}

std::string page(int version, int n) {
  std::string text;
  for (int line = 0; line < kLines; ++line) text += pageLine(version, std::to_string(n), line);
  return text;
}

std::string pagePath(int n) {
  return std::string(kFolders[n % 3]) + "/" + std::to_string(n) + ".html";
}

// The temporary files anywhere in the site.
int temporaryFiles(const TempDir& dir) {
  int count = 0;
  unsigned long owner = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
    count += tempFileOwner(entry.path().filename().string(), owner) ? 1 : 0;
  }
  return count;
}

// The temporary files of the process `pid` in the pages' folders.
int temporaryFilesOf(const TempDir& dir, unsigned long pid) {
  int count = 0;
  unsigned long owner = 0;
  for (const char* folder : kFolders) {
    for (const auto& entry : fs::directory_iterator(dir.path() + folder)) {
      count += tempFileOwner(entry.path().filename().string(), owner) && owner == pid ? 1 : 0;
    }
  }
  return count;
}

const std::string kExporting = u8s(u8"エクスポート処理の実行中");

TEST(KilledRun, LeavesEveryExportWholeAndTheNextRunRemovesItsTemporaryFiles) {
  if (!SteppedRun::supported()) GTEST_SKIP() << "a child cannot be stopped midway here";
  TempDir dir, capture;
  dir.write("def.txt", site(0));
  const ProgramRun first = runProgram({"def.txt"}, dir.path());
  ASSERT_EQ(first.status, 0) << first.out << first.err;

  // Where each run is killed, by how far its export stage has come: 1 to kPages while
  // it writes the temporary files, then kPages to 2 kPages while it renames them.
  const int moments[] = {1, kPages / 2, kPages + kPages / 10, kPages + kPages / 2, kPages};
  int version = 0;
  for (const int moment : moments) {
    SCOPED_TRACE("killed at " + std::to_string(moment));
    ++version;
    std::vector<std::string> before(kPages);
    for (int n = 0; n < kPages; ++n) before[n] = dir.read(pagePath(n));
    dir.write("def.txt", site(version));

    Spawn spawn;
    spawn.program = builtProgram();
    spawn.arguments = {"def.txt"};
    spawn.cwd = dir.path();
    spawn.environment = {"TESVINDO_UI=terminal"};
    spawn.outPath = capture.path() + "out";
    SteppedRun run(spawn);
    ASSERT_TRUE(run.started());
    // Looked at while it stands still, once its export stage has begun: the temporary
    // files it has written rise to kPages, then fall as they are renamed into place.
    int most = 0, reached = 0;
    bool exporting = false, killed = false;
    while (run.step(5000)) {
      exporting = exporting || capture.read("out").find(kExporting) != std::string::npos;
      if (!exporting) continue;
      const int now = temporaryFilesOf(dir, run.id());
      most = std::max(most, now);
      reached = now < most ? 2 * most - now : now;
      if (reached >= moment) {
        run.kill();
        killed = true;
        break;
      }
    }
    ASSERT_TRUE(killed) << "the run ended by itself, with status " << run.status() << ":\n"
                        << capture.read("out");

    int torn = 0;
    for (int n = 0; n < kPages; ++n) {
      const std::string now = dir.read(pagePath(n));
      if (now != before[n] && now != page(version, n) && torn++ < 3) {
        ADD_FAILURE() << pagePath(n) << " holds neither text: " << now.substr(0, 200);
      }
    }
    EXPECT_EQ(torn, 0);
  }
  // The last run was killed with every temporary file written.
  EXPECT_GE(temporaryFiles(dir), kPages / 2);

  ++version;
  dir.write("def.txt", site(version));
  const ProgramRun last = runProgram({"def.txt"}, dir.path());
  ASSERT_EQ(last.status, 0) << last.out << last.err;
  for (int n = 0; n < kPages; ++n) ASSERT_EQ(dir.read(pagePath(n)), page(version, n)) << n;
  EXPECT_EQ(temporaryFiles(dir), 0);
}

}  // namespace
}  // namespace tesvindo::test
