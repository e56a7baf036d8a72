#include "base/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "base/platform.h"
#include "support/sjis.h"
#include "support/system.h"

namespace tesvindo {
namespace {

using test::sj;
using test::utf8;

// Each row: the input(s), the result under Windows rules, the result under ours.
struct ExtractCase {
  std::string path, windows, posix;
};

TEST(Paths, ExtractDirUnderBothRules) {
  const std::string hyo = sj(u8"表");  // 0x95 0x5C
  const ExtractCase cases[] = {
      {"a/b/c.txt", "a\\b\\", "a/b/"},
      {"a\\b\\c.txt", "a\\b\\", "a/b/"},
      {"c.txt", "", ""},
      {"C:c.txt", "C:", ""},
      {"C:\\x\\", "C:\\x\\", "C:/x/"},
      {"/", "\\", "/"},
      {"", "", ""},
      {"x\\" + hyo + ".txt", "x\\", "x/"},  // the trail byte 0x5C ends no directory
      {hyo + "\\" + hyo, hyo + "\\", hyo + "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.path));
    EXPECT_EQ(utf8(fnExtractDir(c.path, kWindowsPaths)), utf8(c.windows));
    EXPECT_EQ(utf8(fnExtractDir(c.path, kPosixPaths)), utf8(c.posix));
  }
}

struct JoinCase {
  std::string base, relative, windows, posix;
};

TEST(Paths, JoinPathUnderBothRules) {
  const std::string hyo = sj(u8"表");
  const JoinCase cases[] = {
      {"C:\\x\\", "y/z.txt", "C:/x/y/z.txt", "C:/x/y/z.txt"},  // a slash anywhere: slashes
      {"C:\\x", "\\y.txt", "C:\\x\\y.txt", "C:/x/y.txt"},
      {"C:\\x\\", "\\\\y", "C:\\x\\\\y", "C:/x//y"},  // only one leading separator goes
      {"", "y.txt", "\\y.txt", "/y.txt"},
      {"C:\\x\\", "", "C:\\x\\", "C:/x/"},
      {"/d/", "/x.txt", "/d/x.txt", "/d/x.txt"},
      {"/d", "../x", "/d/../x", "/d/../x"},  // nothing is resolved
      {"/d/", "/e/x", "/d/e/x", "/d/e/x"},   // an absolute relative path is appended
      // A base ending in 0x5C as a trail byte still gets its separator, and that
      // byte stays a backslash when the result uses slashes.
      {"C:\\" + hyo, "a.txt", "C:\\" + hyo + "\\a.txt", "C:/" + hyo + "/a.txt"},
      {"d/" + hyo, "a.txt", "d/" + hyo + "/a.txt", "d/" + hyo + "/a.txt"},
      {"d", hyo + "\\a", "d\\" + hyo + "\\a", "d/" + hyo + "/a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.base) + " + " + utf8(c.relative));
    EXPECT_EQ(utf8(fnJoinPath(c.base, c.relative, kWindowsPaths)), utf8(c.windows));
    EXPECT_EQ(utf8(fnJoinPath(c.base, c.relative, kPosixPaths)), utf8(c.posix));
  }
}

// Folder names in UTF-8, as a Linux desktop makes them: "サイト" ends in bytes that read
// as a Shift-JIS lead byte, yet the '/' after them, which no trail byte takes, separates.
TEST(Paths, UtfEightFolderNamesKeepTheirSeparator) {
  const std::string site = "\xE3\x82\xB5\xE3\x82\xA4\xE3\x83\x88";
  EXPECT_EQ(fnExtractDir("/w/" + site + "/s.txt", kPosixPaths), "/w/" + site + "/");
  EXPECT_EQ(fnJoinPath("/w/" + site + "/", "a.txt", kPosixPaths), "/w/" + site + "/a.txt");
}

TEST(Paths, FullPathUnderBothRules) {
  const std::string hyo = sj(u8"表");
  const ExtractCase cases[] = {
      {"D:\\a\\b.txt", "D:\\a\\b.txt", "/prog/D:/a/b.txt"},
      {"D:b.txt", "D:b.txt", "/prog/D:b.txt"},
      {"D:/a\\b.txt", "D:/a\\b.txt", "/prog/D:/a/b.txt"},  // Windows keeps it byte for byte
      {"\\b.txt", "C:\\prog\\b.txt", "/b.txt"},
      {"b.txt", "C:\\prog\\b.txt", "/prog/b.txt"},
      {"", "C:\\prog\\", "/prog/"},
      {"sub/c.txt", "C:/prog/sub/c.txt", "/prog/sub/c.txt"},
      {"/abs/x", "C:/prog/abs/x", "/abs/x"},
      {"\\abs\\" + hyo, "C:\\prog\\abs\\" + hyo, "/abs/" + hyo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(utf8(c.path));
    EXPECT_EQ(utf8(fnFullPath(c.path, "C:\\prog\\", kWindowsPaths)), utf8(c.windows));
    EXPECT_EQ(utf8(fnFullPath(c.path, "/prog/", kPosixPaths)), utf8(c.posix));
  }
}

TEST(Paths, NormalizeSeparatorsLeavesTrailBytesAlone) {
  const std::string hyo = sj(u8"表");
  EXPECT_EQ(utf8(normalizeSeparators("a\\" + hyo + "\\b/c", kPosixPaths)),
            utf8("a/" + hyo + "/b/c"));
  EXPECT_EQ(utf8(normalizeSeparators("a\\" + hyo + "\\b/c", kWindowsPaths)),
            utf8("a\\" + hyo + "\\b\\c"));
}

// Restores the executable's directory after tests that override it.
class ProgramDir : public ::testing::Test {
 protected:
  void TearDown() override { setProgramDir(""); }
};

TEST_F(ProgramDir, IsTheExecutablesDirectoryUnlessOverridden) {
  // Paths resolve by the system's rules: Windows ones on Windows.
  const bool windows = &platform::systemPathRules() == &kWindowsPaths;
  const std::string path = test::runningExecutable();
  ASSERT_FALSE(path.empty());
  const std::string dir = path.substr(0, path.find_last_of(windows ? "\\/" : "/") + 1);
  EXPECT_EQ(programDir(), dir);
  EXPECT_EQ(fnFullPath("x\\y.txt"), dir + (windows ? "x\\y.txt" : "x/y.txt"));

  const std::string elsewhere = windows ? "C:\\elsewhere\\" : "/elsewhere/";
  setProgramDir(elsewhere);
  EXPECT_EQ(programDir(), elsewhere);
  EXPECT_EQ(fnFullPath(""), elsewhere);
  EXPECT_EQ(fnFullPath("\\x.txt"), windows ? "C:\\elsewhere\\x.txt" : "/x.txt");
  EXPECT_EQ(fnFullPath("D:\\x.txt"), windows ? "D:\\x.txt" : elsewhere + "D:/x.txt");

  setProgramDir("");
  EXPECT_EQ(programDir(), dir);
}

}  // namespace
}  // namespace tesvindo
