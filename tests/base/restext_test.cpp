// Embedded texts, with the store this binary carries, built from data/store:
//   #[x].txt (empty)   a!b+c.txt   myparts/a.txt   ぁ[1].txt (a UTF-8 name)

#include "base/restext.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/alert.h"
#include "base/embedded.h"
#include "base/files.h"
#include "base/paths.h"
#include "support/resource_error.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

// The UTF-8 name of the fixture ぁ[1].txt: E3 81 81 is an odd run of lead-byte
// values, so its "[" counts as a trail byte and stays unescaped.
const std::string kSmallA = u8s(u8"ぁ");

// Gives each test its own temporary folder as the program directory and gathers the alert messages
// in a list. Both settings go through free functions, not members, so the destructor has to put
// them back for whatever runs next in this binary.
class EmbeddedTexts : public ::testing::Test {
 protected:
  EmbeddedTexts() {
    setProgramDir(dir.path());
    setAlertHandler([this](std::string_view message) { alerts.emplace_back(message); });
  }
  // The handler holds a pointer to this fixture. The body runs before the members are destroyed,
  // so the handler is gone before the list it appends to.
  ~EmbeddedTexts() override {
    setAlertHandler({});
    setProgramDir("");
  }

  TempDir dir;
  std::vector<std::string> alerts;
};

TEST_F(EmbeddedTexts, StoreHoldsTheFolderByteForByteUnderEscapedNames) {
  const EmbeddedItem* index = findEmbedded("files");
  ASSERT_NE(index, nullptr);
  // The index keeps the relative names unescaped, each ended by a line feed, and lists the empty
  // file too. Only the item names are escaped.
  EXPECT_EQ(index->bytes, "#[x].txt\na!b+c.txt\nmyparts/a.txt\n" + kSmallA + "[1].txt\n");
  struct Case {
    std::string relative, name;
  };
  const Case cases[] = {
      {"#[x].txt", "file___35____91__x__93____46__txt"},
      {"a!b+c.txt", "file_a__33__b__75__c__46__txt"},
      {"myparts/a.txt", "file_myparts/a__46__txt"},
      {kSmallA + "[1].txt", "file_" + kSmallA + "[1__93____46__txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    EXPECT_EQ(resTextName(c.relative), c.name);
    const EmbeddedItem* item = findEmbedded(c.name);
    ASSERT_NE(item, nullptr);
    // Only the fixture with the UTF-8 name depends on the platform. Its escaped name and its
    // presence in the store are checked by now; just the comparison with the disk file is left
    // out.
    if (c.relative.find(kSmallA) != std::string::npos && !test::byteNamesOnDisk()) {
      std::printf(
          "not checked here: the stored file %s, whose code page 932 name cannot be opened here\n",
          c.name.c_str());
      continue;
    }
    // Binary mode keeps CR, LF and NUL as they are on disk, so raw bytes are compared.
    std::ifstream file(TESVINDO_TEST_DATA "/store/" + c.relative, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(hex(item->bytes), hex(bytes));
  }
  // The explicit length 11 keeps the NUL and the "d" after it, which a plain literal would lose.
  EXPECT_EQ(hex(findEmbedded("file_a__33__b__75__c__46__txt")->bytes),
            hex(std::string("a\nb\r\x95\x5C\r\nc\0d", 11)));
  // The bare prefix is what an empty relative name turns into, and no item is stored under it.
  EXPECT_EQ(findEmbedded("file_"), nullptr);
}

TEST_F(EmbeddedTexts, AbsentListedPathLoadsItsItemByTheLineRules) {
  struct Case {
    std::string path, text;
  };
  // The first item holds "a", LF, "b", CR, 表, CRLF, "c", NUL, "d". LF, CR and CRLF each end a line
  // and come out as CRLF, the text stops at the NUL, and the last line gains a CRLF.
  const Case cases[] = {
      {dir.path() + "a!b+c.txt", "a\r\nb\r\n" + sj(u8"表") + "\r\nc\r\n"},
      {dir.path() + "myparts/a.txt", "my\tparts\r\n"},
      {"myparts/a.txt", "my\tparts\r\n"},  // nothing to remove, listed as it stands
      {dir.path() + "#[x].txt", ""},
      {dir.path() + kSmallA + "[1].txt", sj(u8"表[1]") + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The old content must be replaced even by the empty item, where a loader that merely appended
    // would leave "stale" behind.
    std::string text = "stale";
    EXPECT_TRUE(fnLoadText(c.path, text));
    EXPECT_EQ(hex(text), hex(c.text));
    text = "stale";
    EXPECT_TRUE(fnLoadResText(c.path, text));
    EXPECT_EQ(hex(text), hex(c.text));
  }
  EXPECT_TRUE(alerts.empty());
}

// The store has an item of the same name, so the result shows which source won. The disk text gets
// its final CRLF as well.
TEST_F(EmbeddedTexts, FileOnDiskComesBeforeTheStore) {
  dir.write("a!b+c.txt", "disk");
  std::string text;
  EXPECT_TRUE(fnLoadText(dir.path() + "a!b+c.txt", text));
  EXPECT_EQ(text, "disk\r\n");
}

TEST_F(EmbeddedTexts, UnlistedPathIsAlertedAndGivesFalse) {
  std::string upper = dir.path();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string paths[] = {
      dir.path() + "none.txt",
      upper + "myparts/a.txt",  // the program directory is removed only as spelled
      "/elsewhere/myparts/a.txt",
      dir.path(),  // nothing remains, and the empty text is never listed
      "",
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    alerts.clear();
    std::string text = "stale";
    EXPECT_FALSE(fnLoadResText(path, text));
    EXPECT_EQ(text, "stale");
    EXPECT_FALSE(fnLoadText(path, text));
    EXPECT_EQ(text, "");
    // One alert from each of the two loaders, quoting the path as it was passed. The check stands
    // before fnOpenResText, so alerts from that call are not counted.
    EXPECT_EQ(alerts, std::vector<std::string>(2, "Resource Name Error:" + path));
    std::string_view reader = "untouched";
    EXPECT_FALSE(fnOpenResText(path, reader));
    EXPECT_EQ(reader, "untouched");
  }
}

TEST_F(EmbeddedTexts, ListedPathWithoutItsItemIsAnError) {
  // Both pass the index test as substrings of "myparts/a.txt"; neither has an item.
  struct Case {
    std::string path, message;
  };
  // The message names the escaped item that was looked up, not the path passed in.
  const Case cases[] = {
      {dir.path() + "parts/a.txt", u8s(u8"file_parts/a__46__txt リソースが見つかりません")},
      {"a.txt", u8s(u8"file_a__46__txt リソースが見つかりません")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text = "stale";
    std::string_view reader;
    EXPECT_EQ(missingResource([&] { fnOpenResText(c.path, reader); }), c.message);
    EXPECT_EQ(missingResource([&] { fnLoadResText(c.path, text); }), c.message);
    EXPECT_EQ(text, "stale");
    EXPECT_EQ(missingResource([&] { fnLoadText(c.path, text); }), c.message);
    // fnLoadText has emptied its output although the call ended in the error, whereas
    // fnLoadResText left the old text alone.
    EXPECT_EQ(text, "");
  }
  EXPECT_TRUE(alerts.empty());
}

TEST(ResTextName, EscapesTheTableCharactersButNeverATrailByte) {
  struct Case {
    std::string relative, name;
  };
  // In the last case 0x95 0x5C and 0x83 0x5C are copied whole, while the standalone "[" becomes
  // __91__ and "]" becomes __93__. A standalone backslash, as in the second case, becomes __92__.
  // The slash, hyphen and underscore pass unchanged.
  const Case cases[] = {
      {"a!b+c.txt", "file_a__33__b__75__c__46__txt"},
      {"parts\\head.txt", "file_parts__92__head__46__txt"},
      {"#[]!.+\\", "file___35____91____93____33____46____75____92__"},
      {"a/b-c_d", "file_a/b-c_d"},
      {"", "file_"},
      // 表 and ソ end in 0x5C, a trail byte; the "[" and "]" around ソ are characters.
      {sj(u8"表[ソ]"), "file_\x95\x5C__91__\x83\x5C__93__"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.relative));
    EXPECT_EQ(hex(resTextName(c.relative)), hex(c.name));
  }
}

}  // namespace
}  // namespace tesvindo::test
