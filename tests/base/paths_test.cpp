#include "base/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "base/platform.h"
#include "support/sjis.h"
#include "support/system.h"

namespace tesvindo {
namespace {

using test::sj;
using test::u8s;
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

// A path joins names of both encodings; the file system of Linux gets all of them in
// UTF-8, and bytes that are no character as they are.
TEST(Paths, Utf8PathTurnsEveryCodePage932NameIntoUtf8) {
  const struct {
    std::string path, utf8;
  } cases[] = {
      {"/srv/site/a.html", "/srv/site/a.html"},
      {"/srv/" + u8s(u8"サイト/") + sj(u8"お品書き.html"), "/srv/" + u8s(u8"サイト/お品書き.html")},
      {sj(u8"表/能/ソ.html"), u8s(u8"表/能/ソ.html")},           // every trail byte 0x5C kept whole
      {sj(u8"外字") + "\xF0\x40.txt", u8s(u8"外字\uE000.txt")},  // the user-defined area
      {"a\x80\xFF/" + sj(u8"表"), "a\x80\xFF/" + u8s(u8"表")},   // no character: as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf8Path(c.path), c.utf8);
  }
}

// The names of a Shift-JIS definition file keep their characters however their bytes
// could be read: one whose bytes are UTF-8 too, or whose trail byte 0x5C would end a
// UTF-8 name, goes in UTF-8; any other stays as it is, for the system's layer to turn.
TEST(Paths, Cp932PathReadsAsTheSameCharacters) {
  const std::string te = sj(u8"ﾃｽ");  // 0xC3 0xBD: "ý" in UTF-8
  ASSERT_EQ(te, "\xC3\xBD");
  const std::string mou = "\xE3\x81\x95\x5C";  // two characters; "さ\" in UTF-8
  const struct {
    std::string path, expected;
  } cases[] = {
      {sj(u8"品書き/表.html"), sj(u8"品書き/表.html")},
      {"x/" + te + ".html", "x/" + u8s(u8"ﾃｽ") + ".html"},
      {mou + "/a", utf8(mou) + "/a"},
      {sj(u8"a\\b"), sj(u8"a\\b")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string internal = cp932Path(c.path);
    EXPECT_EQ(internal, c.expected);
    EXPECT_EQ(utf8Path(internal), utf8(c.path));
  }
}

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
