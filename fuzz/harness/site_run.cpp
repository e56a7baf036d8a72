/*
 * Runs the pipeline on a small site unpacked from one fuzz input and aborts when the run breaks a
 * property. The site is written to an emptied directory, then a recorder collects what the run
 * reports and exports. Its reports are checked first for their order and their agreement with the
 * returned result, then the directory is searched for anything beyond the input, the log and the
 * reported exports. The directory's path must end in a separator, since file names are appended to
 * it directly.
 */
#include "harness/site_run.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "base/paths.h"
#include "harness/check.h"
#include "harness/site_input.h"
#include "pipeline/messages.h"
#include "pipeline/morvane.h"

namespace tesvindo::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFailed = "\x8E\xB8\x94s\\n";  // "失敗" and a line break
constexpr std::string_view kWarning = "\x8Cx\x8D\x90";    // "警告"

// Keeps copies in order of arrival, so that the checks can read them once the run is over and the
// views passed in may be gone.
class Recorder : public Progress {
 public:
  void sbProgress(int stage, std::string_view message) override {
    reports.emplace_back(stage, std::string(message));
  }
  void fileExported(std::string_view path) override { exported.emplace_back(path); }

  std::vector<std::pair<int, std::string>> reports;
  std::vector<std::string> exported;
};

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Walks the reports as a small state machine. Stages must come as 1, 2, 3 without a gap or a
// repeat: 1 then 3 breaks it, as 2 was due.
void checkReports(const Recorder& run, bool passed) {
  int next = 1;         // the stage due next
  bool failed = false;  // the run reported its failure
  for (std::size_t k = 0; k < run.reports.size(); ++k) {
    const auto& [stage, message] = run.reports[k];
    if (failed) {
      // Only the warnings about files read in doubt follow a failure.
      fuzzCheck(stage == kStageFailed && startsWith(message, kWarning),
                "a report after the failure that is no warning: " + shown(message));
    } else if (stage >= 0) {
      // The bound on `next` matters once the last stage is in: `next` is then one past it, and a
      // report with that number would otherwise match.
      fuzzCheck(stage == next && next <= kStageDone, "stage " + std::to_string(stage) +
                                                         " reported where " + std::to_string(next) +
                                                         " was due");
      if (stage == kStageDone) fuzzCheck(message == kMsgStage10, "stage 10 without its message");
      ++next;
    } else if (message == kMsgLogFailed) {
      // Leaves both `next` and `failed` alone, so this message alone neither counts as the run's
      // failure nor disturbs the stages.
      continue;
    } else if (next > kStageDone) {
      fuzzCheck(startsWith(message, kWarning),
                "a report after stage 10 that is no warning: " + shown(message));
    } else {
      fuzzCheck(!passed, "a failure reported by a run that passed: " + shown(message));
      fuzzCheck(startsWith(message, kFailed) && message.size() > kFailed.size(),
                "a failure message that is not a failure line and a reason: " + shown(message));
      failed = true;
    }
  }
  if (passed) {
    fuzzCheck(next > kStageDone, "a run that passed before its last stage");
  } else {
    // Behind the last stage only warnings are accepted and `failed` stays false, so a run that
    // reported every stage and still returns false ends here too.
    fuzzCheck(failed, "a run that failed without reporting its failure");
  }
}

// A path as the file system resolves it, for comparisons: backslashes taken as
// separators as the pipeline takes them, "." and ".." and doubled separators resolved.
// Nothing in the directory is a symbolic link, so no lookup is needed.
std::string resolved(std::string_view path) {
  // For example, "site//a/./../b.txt" becomes "site/b.txt".
  return fs::path(normalizeSeparators(path)).lexically_normal().string();
}

void checkFiles(const std::string& dir, const std::vector<SiteFile>& site, const Recorder& run) {
  std::set<std::string> expected = {resolved(dir + "tesvindo.log")};
  for (const SiteFile& file : site) expected.insert(resolved(dir + file.name));
  for (const std::string& path : run.exported) {
    // The program's path, whose Shift-JIS names the file system holds in UTF-8.
    const std::string file = resolved(utf8Path(path));
    // `dir` is compared as it was given, so it must already be in resolved form. Its closing
    // separator keeps "/tmp/site2/x" from passing as a file in "/tmp/site/".
    fuzzCheck(startsWith(file, dir) && fs::is_regular_file(file),
              "an export reported that is not a file in the run's directory: " + shown(path));
    expected.insert(file);
  }
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // is_directory() follows links, so a link to a directory needs the second test to reach the
    // checks below instead of being skipped.
    if (entry.is_directory() && !entry.is_symlink()) continue;
    const std::string path = entry.path().string();
    fuzzCheck(entry.is_regular_file() && !entry.is_symlink(),
              "the run made something that is neither a file nor a directory: " + shown(path));
    fuzzCheck(expected.count(resolved(path)) == 1,
              "the run left a file it was not asked to write: " + shown(path));
  }
}

void writeSite(const std::string& dir, const std::vector<SiteFile>& site) {
  for (const SiteFile& file : site) {
    const fs::path path = dir + file.name;
    // With "a" written first, "a/b" cannot get its directory; the error code keeps that from
    // throwing, and the stream then fails silently.
    std::error_code ignored;  // a name that clashes with an earlier file stays unwritten
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::binary)
        .write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
  }
}

}  // namespace

void runSiteChecked(const std::string& dir, std::string_view input) {
  // Leftovers of an earlier input would otherwise be reported as files this run made.
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  // The entries' bytes are views, so `input` must stay alive until the site is written.
  const std::vector<SiteFile> site = splitSite(input);
  writeSite(dir, site);
  Recorder run;
  const bool passed = fnMorvaneText(dir + std::string(kDefinitionName), run,
                                    RunOptions{false, InputEncoding::Auto, dir + "tesvindo.log"});
  checkReports(run, passed);
  checkFiles(dir, site, run);
}

}  // namespace tesvindo::fuzz
