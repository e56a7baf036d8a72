/*
 * Runs the path, load, save and batch-save functions against a real temporary directory and
 * compares the bytes and names left on disk. The fixture makes its root the program directory, so
 * a relative name given to the savers and existence tests lands below it, while the fixture's own
 * read and write bypass the line rules. Many tests end by listing a directory exactly, which
 * catches stray temporary files as well as missing output. The tests of temporary file names and
 * of ended processes cover the two facts that the cleanup test near the end relies on.
 */
#include "base/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/paths.h"
#include "base/platform.h"
#include "base/restext.h"
#include "support/sjis.h"
#include "support/system.h"

namespace tesvindo {
namespace {

using test::hex;
using test::sj;

// A fresh temporary directory that also stands in for the program directory.
class Files : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. With an empty root_ the helpers would
  // build their paths outside the temporary directory.
  void SetUp() override {
    root_ = test::makeTempDirectory();
    ASSERT_FALSE(root_.empty());
    setProgramDir(root_);
  }
  // The program directory is state of the whole process and outlives the fixture, so it is reset
  // along with the directory it names.
  void TearDown() override {
    setProgramDir("");
    std::filesystem::remove_all(root_);
  }

  // Binary mode keeps the bytes exact, since text mode on Windows would turn \n into \r\n and
  // spoil the line-rule tests. The stream is a temporary, so the file is flushed and closed when
  // the statement ends. Parent directories must exist already.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ + name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, so a comparison with "" does not prove
  // that the file exists.
  std::string read(const std::string& name) {
    std::ifstream in(root_ + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool isDir(const std::string& name) { return std::filesystem::is_directory(root_ + name); }
  // Names in the directory `name`, to show that no temporary file was left behind.
  std::set<std::string> list(const std::string& name) {
    // Takes files and directories alike, without descending. The set makes the comparison
    // independent of the order in which the system lists entries.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ + name)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Ends in a separator: names are appended to it directly, and cutting root_.size() characters
  // off a resolved path leaves the name below it.
  std::string root_;
};

TEST_F(Files, ExistenceTestsResolveThePathAndTellFilesFromDirectories) {
  write("f.txt", "x");
  std::filesystem::create_directory(root_ + "d");
  struct Case {
    std::string path, resolved;
    bool file, dir;
  };
  // A backslash counts as a separator and becomes a slash, and a trailing separator is kept. The
  // last case holds 7 bytes with a zero inside: it must not pass for the existing f.txt, as it
  // would if the name were cut at the zero.
  const Case cases[] = {
      {"f.txt", root_ + "f.txt", true, false},
      {"d", root_ + "d", false, true},
      {"d\\", root_ + "d/", false, true},
      {"missing", root_ + "missing", false, false},
      {"f.txt/x", root_ + "f.txt/x", false, false},
      {root_ + "f.txt", root_ + "f.txt", true, false},
      {std::string("f.txt\0x", 7), root_ + std::string("f.txt\0x", 7), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.path));
    std::string path = c.path;
    EXPECT_EQ(fnFileExists(path), c.file);
    EXPECT_EQ(path, c.resolved);
    // The call above rewrote path to its resolved form, which it does even when the answer is
    // false. Without this reset the directory test would only ever see absolute paths.
    path = c.path;
    EXPECT_EQ(fnDirExists(path), c.dir);
    EXPECT_EQ(path, c.resolved);
  }
}

TEST_F(Files, ForceDirCreatesEveryMissingParent) {
  EXPECT_TRUE(fnForceDir("a/b\\c/"));
  EXPECT_TRUE(isDir("a/b/c"));
  EXPECT_TRUE(fnForceDir(root_ + "a//b/c/d"));
  EXPECT_TRUE(isDir("a/b/c/d"));
  EXPECT_TRUE(fnForceDir("a"));  // already there
  EXPECT_TRUE(fnForceDir(""));   // the program directory itself

  write("f.txt", "x");
  EXPECT_FALSE(fnForceDir("f.txt"));
  EXPECT_FALSE(fnForceDir("f.txt/sub/"));
  // The two ".." lead back from a/b to the program directory, so f.txt is the obstacle again,
  // reached by a longer spelling.
  EXPECT_FALSE(fnForceDir("a/b/../../f.txt/sub"));
  EXPECT_EQ(read("f.txt"), "x");
  EXPECT_EQ(list(""), (std::set<std::string>{"a", "f.txt"}));
}

TEST_F(Files, LoadTextGoesThroughTheLineRules) {
  struct Case {
    std::string bytes, text;
  };
  // Every line comes out ending in \r\n, a missing last line end is added, and the text stops at
  // the first zero byte. In x\r\r\ny\r\n the lone \r ends "x" and the \r\n after it ends an empty
  // line, hence x, an empty line, y. The Shift_JIS codes of 表 and ソ have 0x5C, the backslash, as
  // their second byte and must come through untouched.
  const Case cases[] = {
      {"a\nb", "a\r\nb\r\n"},
      {"", ""},
      {std::string("a\0b", 3), "a\r\n"},
      {"x\r\r\ny\r\n", "x\r\n\r\ny\r\n"},
      {sj(u8"表\\ソ") + "\n", sj(u8"表\\ソ") + "\r\n"},
      // No byte-order mark is recognised.
      {std::string("\xEF\xBB\xBF") + "a", std::string("\xEF\xBB\xBF") + "a\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.bytes));
    write("in.txt", c.bytes);
    // Old contents show that the result is replaced, which matters most for the empty file, where
    // the expected text is empty too.
    std::string text = "stale";
    EXPECT_TRUE(fnLoadText(root_ + "in.txt", text));
    EXPECT_EQ(hex(text), hex(c.text));
  }
}

TEST_F(Files, LoadTextAsksTheEmbeddedTextsWhenNoFileIsThere) {
  // This binary carries the empty store, so asking it ends in the missing-index error.
  write("f.txt", "x");
  std::filesystem::create_directory(root_ + "d");
  for (const std::string& path :
       {root_ + "missing.txt", root_ + "d", root_ + "f.txt/x", std::string()}) {
    SCOPED_TRACE(path);
    std::string text = "stale";
    // Stays in place if the call returns normally, so the comparison below then fails with a
    // message that says why.
    std::string message = "(nothing thrown)";
    try {
      fnLoadText(path, text);
    } catch (const EResourceMissing& e) {
      message = e.what();
    }
    EXPECT_EQ(test::utf8(message), test::u8s(u8"files リソースが見つかりません"));
    // The output text is emptied although the call ends in an exception.
    EXPECT_EQ(text, "");
  }
}

TEST_F(Files, LoadTextDoesNotResolveAgainstTheProgramDirectory) {
  write("same.txt", "program");
  std::filesystem::create_directory(root_ + "cwd");
  write("cwd/same.txt", "working");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(root_ + "cwd");
  std::string text;
  const bool loaded = fnLoadText("same.txt", text);
  // Put back before the checks and before TearDown: the working directory belongs to the whole
  // process, and Windows does not remove a directory that is some process's current one.
  std::filesystem::current_path(previous);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(text, "working\r\n");
}

TEST_F(Files, SaveTextWritesTheLineRuleBytesAndCreatesDirectories) {
  struct Case {
    std::string path, text, bytes;
  };
  // In the third case \n ends "a", the first \r ends "b", the second \r ends an empty line and
  // \r\n ends "c", which gives four lines. An empty text still makes a file, of no bytes.
  const Case cases[] = {
      {"empty.txt", "", ""},
      {"x.txt", "x", "x\r\n"},
      {"out/deep\\lines.txt", "a\nb\r\rc\r\n", "a\r\nb\r\n\r\nc\r\n"},
      {root_ + "abs/zero.txt", std::string("a\0b", 3), "a\r\n"},
      {"sj.txt", sj(u8"表示"), sj(u8"表示") + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_TRUE(fnSaveText(c.path, c.text));
    std::string resolved = c.path;
    // Besides testing for the file, this call turns resolved into the absolute path, which the
    // substr below depends on.
    ASSERT_TRUE(fnFileExists(resolved));
    EXPECT_EQ(hex(read(resolved.substr(root_.size()))), hex(c.bytes));
  }
  EXPECT_EQ(list(""), (std::set<std::string>{"abs", "empty.txt", "out", "sj.txt", "x.txt"}));
}

TEST_F(Files, SaveTextReplacesAFileAndKeepsItsMode) {
  if (!test::permissionBitsBind()) GTEST_SKIP() << "the system has no permission bits";
  write("f.txt", "old contents that are longer");
  // With the common umask of 022 a new file would get 0644, so 0640 afterwards shows that the mode
  // was carried over from the replaced file.
  ASSERT_TRUE(test::setMode(root_ + "f.txt", 0640));
  EXPECT_TRUE(fnSaveText("f.txt", "new"));
  EXPECT_EQ(read("f.txt"), "new\r\n");
  EXPECT_EQ(test::modeOf(root_ + "f.txt"), 0640u);
  EXPECT_EQ(list(""), std::set<std::string>{"f.txt"});
}

TEST_F(Files, FailedSaveLeavesWhatWasThereAndNoTemporaryFile) {
  write("f.txt", "old");
  std::filesystem::create_directory(root_ + "d");
  write("d/inner.txt", "inner");
  const std::set<std::string> before = list("");

  EXPECT_FALSE(fnSaveText("f.txt/x.txt", "new"));  // a directory component is a file
  EXPECT_FALSE(fnSaveText("d", "new"));            // the target is a directory
  EXPECT_FALSE(fnSaveText("d/", "new"));

  EXPECT_EQ(list(""), before);
  EXPECT_EQ(read("f.txt"), "old");
  EXPECT_EQ(list("d"), std::set<std::string>{"inner.txt"});
  EXPECT_EQ(read("d/inner.txt"), "inner");
}

TEST_F(Files, SaveThatFailsWhileWritingKeepsTheOldFile) {
  write("f.txt", "old");
  // Declared outside the block because the size limit lives only inside it, and the checks have to
  // run without it. It starts as true so that a save that never ran cannot look like the expected
  // failure.
  bool saved_ok = true;
  {
    // The write itself fails, even for root.
    const test::FileSizeLimit limit(8);
    if (!limit.active()) GTEST_SKIP() << "the system cannot limit the size of written files";
    saved_ok = fnSaveText("f.txt", std::string(100, 'n'));
  }

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(read("f.txt"), "old");
  EXPECT_EQ(list(""), std::set<std::string>{"f.txt"});
}

TEST_F(Files, BatchSavesInQueueOrderAndTheLaterOfOnePathWins) {
  write("a.txt", "old");
  SaveBatch batch;
  batch.add("a.txt", "first");
  batch.add("new/dir\\b.txt", "b\nlines");
  batch.add(root_ + "a.txt", "second");
  // The count is of texts, not of files: the relative and the absolute a.txt are one file, yet all
  // 3 are counted.
  EXPECT_EQ(batch.commit(), 3u);
  EXPECT_EQ(read("a.txt"), "second\r\n");
  EXPECT_EQ(read("new/dir/b.txt"), "b\r\nlines\r\n");
  EXPECT_EQ(list(""), (std::set<std::string>{"a.txt", "new"}));
  EXPECT_EQ(list("new/dir"), std::set<std::string>{"b.txt"});
  // The queue is empty after a commit.
  EXPECT_EQ(batch.commit(), 0u);
  EXPECT_EQ(read("a.txt"), "second\r\n");
}

TEST_F(Files, BatchFailureMidwayKeepsTheEarlierTextsAndTheOldFiles) {
  write("f.txt", "old");
  write("blocked", "a file where a directory is needed");
  std::filesystem::create_directory(root_ + "d");
  write("d/inner.txt", "inner");
  const std::string failing[] = {
      "d",                  // the target is a directory
      "blocked/sub/x.txt",  // its directory cannot be made
      "f.txt/x.txt",
  };
  for (const auto& path : failing) {
    SCOPED_TRACE(path);
    // Clears the result of the previous round, so that finding first.txt below proves this round's
    // commit wrote it. In the first round there is nothing to remove, which is no error.
    std::filesystem::remove(root_ + "first.txt");
    SaveBatch batch;
    batch.add("first.txt", "1");
    batch.add(path, "2");
    batch.add("f.txt", "3");
    batch.add("later/x.txt", "4");
    // The count stops at the first text that fails. The two after it could have been saved on
    // their own, but f.txt keeps its old bytes and the folder "later" is not made.
    EXPECT_EQ(batch.commit(), 1u);
    EXPECT_EQ(read("first.txt"), "1\r\n");
    EXPECT_EQ(read("f.txt"), "old");
    EXPECT_EQ(read("blocked"), "a file where a directory is needed");
    EXPECT_EQ(list(""), (std::set<std::string>{"blocked", "d", "f.txt", "first.txt"}));
    EXPECT_EQ(list("d"), std::set<std::string>{"inner.txt"});
  }
}

TEST_F(Files, BatchFailsWhereSavingOneByOneWouldOnAFileAndADirectoryOfOneName) {
  // A file first, then a directory of the same name (spelled another way): the
  // directory cannot be made where the file went.
  SaveBatch fileFirst;
  fileFirst.add("a", "file");
  // Resolves to a/b.txt. The folder "sub" is made on the way and stays, although the text itself
  // fails, as the listing below shows.
  fileFirst.add("sub/../a/b.txt", "inside");
  fileFirst.add("c.txt", "c");
  EXPECT_EQ(fileFirst.commit(), 1u);
  EXPECT_EQ(read("a"), "file\r\n");
  EXPECT_EQ(list(""), (std::set<std::string>{"a", "sub"}));

  // A directory first, then a file of the same name.
  SaveBatch dirFirst;
  dirFirst.add("x/y.txt", "inside");
  dirFirst.add("x", "file");
  EXPECT_EQ(dirFirst.commit(), 1u);
  EXPECT_EQ(read("x/y.txt"), "inside\r\n");
  EXPECT_EQ(list("x"), std::set<std::string>{"y.txt"});
}

// More files than a system keeps open at once while they wait for the disk.
TEST_F(Files, BatchOfAThousandFilesPlacesEachAndLeavesNoTemporaryFile) {
  SaveBatch batch;
  for (int i = 0; i < 1000; ++i) batch.add("many/" + std::to_string(i) + ".txt", std::to_string(i));
  EXPECT_EQ(batch.commit(), 1000u);
  EXPECT_EQ(list("many").size(), 1000u);
  for (const int i : {0, 255, 256, 999}) {
    EXPECT_EQ(read("many/" + std::to_string(i) + ".txt"), std::to_string(i) + "\r\n");
  }
  EXPECT_EQ(list(""), std::set<std::string>{"many"});
}

TEST_F(Files, BatchThatFailsWhileWritingLeavesNoTemporaryFile) {
  write("big.txt", "old");
  SaveBatch batch;
  std::size_t saved_count = 0;
  {
    // Texts are written as they are added; the folder of a text after the one that
    // failed is not made.
    const test::FileSizeLimit limit(8);
    if (!limit.active()) GTEST_SKIP() << "the system cannot limit the size of written files";
    batch.add("small.txt", "s");
    batch.add("big.txt", std::string(100, 'n'));
    batch.add("after.txt", "a");
    batch.add("later/x.txt", "x");
    saved_count = batch.commit();
  }

  // Only small.txt, 3 bytes with its line end, comes before the failure: big.txt needs 102 against
  // a limit of 8. after.txt would fit as well, but it follows the failed text and so is not
  // placed.
  EXPECT_EQ(saved_count, 1u);
  EXPECT_EQ(read("small.txt"), "s\r\n");
  EXPECT_EQ(read("big.txt"), "old");
  EXPECT_EQ(list(""), (std::set<std::string>{"big.txt", "small.txt"}));
}

TEST_F(Files, UnsyncedSaveReplacesAtomicallyAllTheSame) {
  write("log.txt", "old");
  // The mode checks alone depend on permission bits, so the rest of the test still runs on systems
  // without them.
  const bool modes = test::permissionBitsBind();
  if (modes) {
    ASSERT_TRUE(test::setMode(root_ + "log.txt", 0640));
  }
  EXPECT_TRUE(saveTextUnsynced("log.txt", "a\nb"));
  EXPECT_EQ(read("log.txt"), "a\r\nb\r\n");
  if (modes) {
    EXPECT_EQ(test::modeOf(root_ + "log.txt"), 0640u);
  }
  EXPECT_FALSE(saveTextUnsynced("log.txt/x", "new"));
  EXPECT_EQ(list(""), std::set<std::string>{"log.txt"});
}

// A text that the file holds already leaves the file as it was (the same file, not a
// copy of it), unless an earlier text of the batch writes that file first: then the
// last text still wins, as saved one by one.
TEST_F(Files, ATextTheFileHoldsAlreadyLeavesItAsItWas) {
  write("same.txt", "x\r\n");
  const auto before = std::filesystem::last_write_time(root_ + "same.txt");
  const auto touched = before - std::chrono::hours(1);
  // Set an hour back so that a rewrite would show in the time stamp, even where the file system
  // keeps coarse times.
  std::filesystem::last_write_time(root_ + "same.txt", touched);
  SaveBatch batch;
  batch.add("same.txt", "x\r\n");
  batch.add("new.txt", "n\r\n");
  std::vector<bool> unchanged;
  // A text left unwritten because the file holds it still counts as saved. The vector gets one
  // entry for each text, in queue order.
  ASSERT_EQ(batch.commit(true, &unchanged), 2u);
  EXPECT_EQ(unchanged, (std::vector<bool>{true, false}));
  EXPECT_EQ(std::filesystem::last_write_time(root_ + "same.txt"), touched);

  write("twice.txt", "old\r\n");
  batch.add("twice.txt", "new\r\n");
  // Equals what is on disk now, but the text queued before it will put "new" there. Skipping this
  // one as unchanged would leave "new" as the final contents.
  batch.add("twice.txt", "old\r\n");
  ASSERT_EQ(batch.commit(true, &unchanged), 2u);
  EXPECT_EQ(unchanged, (std::vector<bool>{false, false}));
  EXPECT_EQ(read("twice.txt"), "old\r\n");
}

TEST(TempFileNames, OnlyTheNamesARunMakesAreTakenForItsOwn) {
  struct Case {
    std::string name;
    bool ours;
    unsigned long pid;
  };
  // A name is accepted only in the exact form that tempFileName writes, so a leading zero or a
  // sign rules it out. The serial may go up to 4294967295, and one more is refused.
  const Case cases[] = {
      {tempFileName(4242, 0), true, 4242},
      {tempFileName(7, 4294967295u), true, 7},
      {".tesvindo-4242-17.tmp", true, 4242},
      {"tesvindo-4242-17.tmp", false, 0},
      {"x.tesvindo-4242-17.tmp", false, 0},
      {".tesvindo-4242-17.tmp~", false, 0},
      {".tesvindo-4242-17.tmp.bak", false, 0},
      {".tesvindo-4242-17.TMP", false, 0},
      {".Tesvindo-4242-17.tmp", false, 0},
      {".tesvindo-4242.tmp", false, 0},
      {".tesvindo--17.tmp", false, 0},
      {".tesvindo-4242-.tmp", false, 0},
      {".tesvindo-4242-17-3.tmp", false, 0},
      {".tesvindo-04242-17.tmp", false, 0},  // numbers as the program never writes them
      {".tesvindo-4242-017.tmp", false, 0},
      {".tesvindo-+4242-17.tmp", false, 0},
      {".tesvindo-42a2-17.tmp", false, 0},
      {".tesvindo-4242-4294967296.tmp", false, 0},  // beyond the serials counted
      {".tesvindo-99999999999999999999-1.tmp", false, 0},
      {".tesvindo-probe-4242", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned long pid = 0;
    EXPECT_EQ(tempFileOwner(c.name, pid), c.ours);
    // For a refused name the pid in the table is a filler and is not compared.
    if (c.ours) {
      EXPECT_EQ(pid, c.pid);
    }
  }
}

TEST(Processes, AnEndedProcessIsGoneAndALiveOneIsNot) {
  test::IdleProcess child;
  ASSERT_NE(child.id(), 0u);
  EXPECT_FALSE(platform::processGone(child.id()));
  EXPECT_FALSE(platform::processGone(platform::processId()));
  child.end();
  EXPECT_TRUE(platform::processGone(child.id()));
}

// A run killed while it exported left its temporary files; the next batch that writes
// in a folder removes those of ended processes there, and nothing else.
TEST_F(Files, BatchRemovesTheTemporaryFilesOfEndedRunsFromTheFoldersItWrites) {
  test::IdleProcess live, ended;
  ASSERT_NE(live.id(), 0u);
  ASSERT_NE(ended.id(), 0u);
  ended.end();
  const std::string dead = std::to_string(ended.id());
  const std::set<std::string> kept = {
      tempFileName(live.id(), 3),              // a run still going
      tempFileName(platform::processId(), 9),  // this process's own
      ".tesvindo-" + dead + "-3.tmp~",         // names that only resemble one
      "tesvindo-" + dead + "-3.tmp",
      ".tesvindo-" + dead + ".tmp",
      ".tesvindo-0" + dead + "-3.tmp",
      ".other-" + dead + "-3.tmp",  // another program's
      "page.html",
  };
  std::filesystem::create_directories(root_ + "out/sub");
  for (const std::string& name : kept) write("out/" + name, "x");
  write("out/" + tempFileName(ended.id(), 1), "left by a killed run");
  write("out/" + tempFileName(ended.id(), 2), "");
  write("out/sub/" + tempFileName(ended.id(), 4), "in a folder the batch writes");
  // The batch makes its folders below the root but places no text in the root itself, so this file
  // must survive.
  write(tempFileName(ended.id(), 5), "in a folder the batch does not write");
  // A directory under a matching name: the cleanup takes files only, so this one is expected to
  // remain.
  std::filesystem::create_directory(root_ + "out/" + tempFileName(ended.id(), 6));

  SaveBatch batch;
  batch.add("out/new.html", "new");
  batch.add("out/sub/new.html", "new");
  ASSERT_EQ(batch.commit(), 2u);

  std::set<std::string> expected = kept;
  expected.insert({"new.html", "sub", tempFileName(ended.id(), 6)});
  EXPECT_EQ(list("out"), expected);
  EXPECT_EQ(list("out/sub"), std::set<std::string>{"new.html"});
  EXPECT_EQ(list(""), (std::set<std::string>{"out", tempFileName(ended.id(), 5)}));
}

// A rename would replace a read-only file without asking; a file the user protected is
// refused instead, holding its bytes or not, and the texts before it are saved.
TEST_F(Files, BatchRefusesAReadOnlyFileAndKeepsTheTextsBeforeIt) {
  // The second contents equal the text to be saved. Leaving an unchanged file alone would
  // otherwise count as success there, so this round shows that the read-only refusal comes first.
  for (const std::string& held : {std::string("old\r\n"), std::string("2\r\n")}) {
    SCOPED_TRACE(held);
    for (const std::string& name : list("")) std::filesystem::remove(root_ + name);
    write("ro.txt", held);
    ASSERT_TRUE(test::setReadOnly(root_ + "ro.txt", true));
    SaveBatch batch;
    batch.add("first.txt", "1");
    batch.add("ro.txt", "2");
    batch.add("later.txt", "3");
    EXPECT_EQ(batch.commit(), 1u);
    EXPECT_EQ(read("first.txt"), "1\r\n");
    EXPECT_EQ(read("ro.txt"), held);
    EXPECT_TRUE(test::isReadOnly(root_ + "ro.txt"));
    EXPECT_EQ(list(""), (std::set<std::string>{"first.txt", "ro.txt"}));
    // Made writable again, it is replaced as any file.
    ASSERT_TRUE(test::setReadOnly(root_ + "ro.txt", false));
    EXPECT_TRUE(fnSaveText("ro.txt", "2"));
    EXPECT_EQ(read("ro.txt"), "2\r\n");
  }
}
}  // namespace
}  // namespace tesvindo
