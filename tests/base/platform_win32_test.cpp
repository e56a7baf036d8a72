// The paths the W functions get on Windows: a long path in its long form, whatever way
// it was written, so that files beyond 260 characters open.

#include "base/platform_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/platform.h"
#include "support/system.h"

namespace tesvindo::platform {
namespace {

std::string narrow(const std::wstring& wide) { return std::string(wide.begin(), wide.end()); }

// 12 names of 23 characters, "\\"-separated: 288 characters.
std::string longTail(char separator) {
  std::string tail;
  for (int k = 10; k < 22; ++k) tail += "folder-with-long-name-" + std::to_string(k) + separator;
  return tail + "page.html";
}

TEST(SystemPath, LongPathsTakeTheLongFormAndShortOnesStayAsWritten) {
  const std::string tail = longTail('\\');
  std::wstring current(MAX_PATH, L'\0');
  current.resize(::GetCurrentDirectoryW(MAX_PATH, current.data()));
  const std::string here = narrow(current) + (narrow(current).ends_with('\\') ? "" : "\\");
  const struct {
    std::string path, expected;
  } cases[] = {
      {"C:\\site\\out\\page.html", "C:\\site\\out\\page.html"},
      {"C:/site/out/../page.html", "C:/site/out/../page.html"},
      {"\\\\server\\share\\page.html", "\\\\server\\share\\page.html"},
      // Long: absolute, every separator '\', "." and ".." resolved, then prefixed.
      {"C:\\" + tail, "\\\\?\\C:\\" + tail},
      {"C:/" + longTail('/'), "\\\\?\\C:\\" + tail},
      {"C:\\x\\..\\.\\" + tail, "\\\\?\\C:\\" + tail},
      {"\\\\server\\share\\" + tail, "\\\\?\\UNC\\server\\share\\" + tail},
      {tail, "\\\\?\\" + here + tail},
      // Already in the long form, or a device's path: as written.
      {"\\\\?\\C:\\" + tail, "\\\\?\\C:\\" + tail},
      {"\\\\.\\C:\\" + tail, "\\\\.\\C:\\" + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(narrow(systemPath(c.path)), c.expected);
  }
  // The limit is the one CreateDirectoryW has: 248 characters and more.
  const std::string at247 = "C:\\" + std::string(244, 'a');
  EXPECT_EQ(narrow(systemPath(at247)), at247);
  EXPECT_EQ(narrow(systemPath(at247 + "b")), "\\\\?\\" + at247 + "b");
}

// The platform's file calls with a path of over 260 characters: folders made one by one,
// a file written, listed, read, replaced and removed.
TEST(SystemPath, FilesBeyond260CharactersAreMadeReadListedReplacedAndRemoved) {
  const std::string root = test::makeTempDirectory();
  ASSERT_FALSE(root.empty());
  std::string dir = root;
  for (int k = 0; k < 12; ++k) {
    dir += "folder-with-long-name-" + std::to_string(k) + "/";
    ASSERT_TRUE(makeDirectory(dir)) << dir.size();
  }
  ASSERT_GT(dir.size(), 300u);
  const std::string page = dir + "page.html", next = dir + "page.html.new";
  for (const std::string& path : {page, next}) {
    bool taken = false;
    const FileHandle file = createNewFile(path, taken);
    ASSERT_NE(file, kNoFile);
    EXPECT_TRUE(writeAll(file, path == page ? "old" : "new"));
    EXPECT_TRUE(closeFile(file));
  }
  EXPECT_EQ(fileStatus(page).kind, FileKind::Regular);
  EXPECT_EQ(fileStatus(dir).kind, FileKind::Directory);
  std::vector<std::string> names;
  ASSERT_TRUE(listDirectory(dir, names));
  EXPECT_NE(std::find(names.begin(), names.end(), "page.html.new"), names.end());
  EXPECT_TRUE(replaceFile(next, page));
  std::string bytes;
  EXPECT_TRUE(readWholeFile(page, bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_TRUE(canCreateIn(dir));
  EXPECT_TRUE(removeFile(page));
  EXPECT_EQ(fileStatus(page).kind, FileKind::Missing);
  // Removed from the deepest folder up.
  for (std::string folder = dir; folder.size() > root.size();) {
    EXPECT_TRUE(::RemoveDirectoryW(systemPath(folder).c_str())) << folder.size();
    folder.resize(folder.find_last_of('/', folder.size() - 2) + 1);
  }
  ::RemoveDirectoryW(systemPath(root).c_str());
}

// A file of `bytes` at `path`, made with the platform's calls.
void writeFile(const std::string& path, std::string_view bytes) {
  bool taken = false;
  const FileHandle file = createNewFile(path, taken);
  ASSERT_NE(file, kNoFile) << path;
  EXPECT_TRUE(writeAll(file, bytes));
  EXPECT_TRUE(closeFile(file));
}

// A rename onto a file another process holds open for a moment waits for it. (Windows
// refuses a rename onto a read-only file, which the loop does not wait for; Wine renames
// onto it, so that is not seen here.)
TEST(Rename, WaitsForATargetHeldOpenForAMoment) {
  const std::string root = test::makeTempDirectory();
  ASSERT_FALSE(root.empty());
  const std::string log = root + "tesvindo.log", next = root + "next.tmp";
  writeFile(log, "old");
  writeFile(next, "new");
  // Open as a reader that shares neither writing nor deleting, as some scanners do.
  const HANDLE held = ::CreateFileW(systemPath(log).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread release([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::CloseHandle(held);
  });
  EXPECT_TRUE(replaceFile(next, log));
  release.join();
  std::string bytes;
  EXPECT_TRUE(readWholeFile(log, bytes));
  EXPECT_EQ(bytes, "new");
  for (const std::string& path : {log, next}) removeFile(path);
  ::RemoveDirectoryW(systemPath(root).c_str());
}

}  // namespace
}  // namespace tesvindo::platform
