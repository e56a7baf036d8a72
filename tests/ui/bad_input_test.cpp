// Bad input run end to end through the program: each case ends with its memo line,
// its exit status and the files on disk as promised, and never with a crash.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "support/memo.h"
#include "support/program.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

namespace fs = std::filesystem;

// One run of the program on bad input. The test calls prepare on an empty folder, runs the program
// there, compares status and memo, then calls after on the same folder. The members with defaults
// come last, so most cases can leave them out of their braces.
struct Case {
  const char* what;
  std::function<void(const TempDir&)> prepare;  // writes def.txt and what it needs
  int status;
  std::u8string memo;                         // a part the memo must hold
  std::function<void(const TempDir&)> after;  // checks the files on disk
  // When set, the case is skipped where permission bits do not bind, and the program is otherwise
  // started with withoutOverride.
  bool asUser = false;  // the case takes permissions away, as an ordinary user meets them
  std::vector<std::string> options = {};  // given before def.txt
};

std::string exportOf(const std::string& path, const std::string& body) {
  return "{: begin-define-export(" + path + ") :}\r\n" + body + "\r\n{: end :}\r\n";
}

// The seed is fixed, and the standard defines the sequence of mt19937, so every run and platform
// gets the same 4096 bytes and a failure can be repeated.
std::string binaryBytes() {
  std::mt19937 rng(7);
  std::string bytes(4096, '\0');
  for (char& b : bytes) b = static_cast<char>(rng() % 256);
  bytes[0] = 'x';  // the text ends at the first zero byte: keep some of it
  return bytes;
}

// Defines table t with the single column n, whose rows hold 0 to rows - 1, each on a line of its
// own.
std::string tableRows(int rows) {
  std::string def = "{: begin-define-table(t) :}\r\nn\r\n";
  for (int i = 0; i < rows; ++i) def += std::to_string(i) + "\r\n";
  return def + "{: end :}\r\n";
}

// `utf8` as UTF-16 after its byte-order mark.
std::string utf16(const std::string& utf8, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Appends one 16-bit unit, high byte first for big endian and low byte first otherwise. The mark
  // at the start of the text follows the same order.
  const auto unit = [&](unsigned u) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  for (std::size_t k = 0; k < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[k]);
    // The lead byte alone gives the length of the sequence. Nothing here checks for stray or
    // missing continuation bytes, so the argument must be well-formed UTF-8.
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For 茶 (E8 8C B6) this gives 8, and the loop below makes it 0x20C and then 0x8336.
    unsigned cp = n == 1 ? b : b & (0x3F >> (n - 1));
    for (std::size_t i = 1; i < n; ++i)
      cp = cp << 6 | (static_cast<unsigned char>(utf8[k + i]) & 0x3F);
    // A character above U+FFFF takes two units, a surrogate pair. U+20BB7 less 0x10000 is 0x10BB7:
    // its upper bits 0x42 give 0xD842 and its low ten bits 0x3B7 give 0xDFB7.
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
    k += n;
  }
  return out;
}

const std::u8string kDone = u8"完了しました。";
const std::u8string kFailed = u8"．．．失敗\n";

std::vector<Case> cases() {
  // For runs that must fail without writing an export: prepare puts "old" into old.txt, def.txt
  // would replace it, and the old content has to be there afterwards.
  const auto untouched = [](const TempDir& dir) { EXPECT_EQ(dir.read("old.txt"), "old\r\n"); };
  const auto none = [](const TempDir&) {};
  // The ids of a run killed before and of one still running, theirs while the cases live.
  const auto ended = std::make_shared<IdleProcess>();
  const auto live = std::make_shared<IdleProcess>();
  // Ended before any case runs, so its id belongs to no running process by the time prepare builds
  // file names from it, while the other process keeps running. The lambdas share ownership of
  // both, which keeps them alive until the list of cases is destroyed.
  ended->end();
  return {
      {"a binary file", [](const TempDir& dir) { dir.write("def.txt", binaryBytes()); }, 0, kDone,
       none},
      {"invalid and truncated Shift-JIS",
       [](const TempDir& dir) {
         // 0x81 stands before 0x20, which is below the range of trail bytes, and the cut lead byte
         // 0x82 stands directly before the CR that exportOf adds. Taking either as half of a pair
         // would damage the byte after it; the export must give all of them back, line end
         // included.
         dir.write("def.txt", exportOf("o.txt", "\x81\x20\x80\xFD\xFE\xFF\xA0\x82"));
       },
       0, kDone,
       [](const TempDir& dir) {
         EXPECT_EQ(dir.read("o.txt"), "\x81\x20\x80\xFD\xFE\xFF\xA0\x82\r\n");
       }},
      {"NUL bytes",
       [](const TempDir& dir) {
         dir.write("def.txt",
                   exportOf("o.txt", "kept") + std::string(1, '\0') + exportOf("dropped.txt", "x"));
       },
       0, u8"def.txtの4行目 > ゼロのバイトで切れています。これより後は読まれていません。\n",
       [](const TempDir& dir) {
         EXPECT_EQ(dir.read("o.txt"), "kept\r\n");
         EXPECT_FALSE(dir.exists("dropped.txt"));
       }},
      // A zero byte ends a file's text; the run says where, and --strict fails on it.
      {"a definition file that begins with a zero byte",
       [](const TempDir& dir) {
         // Nothing comes before the zero byte, so no export is read. The run still counts as done,
         // with status 0, and adds a warning.
         dir.write("def.txt", std::string(1, '\0') + exportOf("o.txt", "x"));
       },
       0, u8"完了しました。\n警告 ", [](const TempDir& dir) { EXPECT_FALSE(dir.exists("o.txt")); }},
      {"an import cut by a zero byte",
       [](const TempDir& dir) {
         dir.write("def.txt", exportOf("o.txt", "{: import(p.txt) :}"));
         // The length is passed because construction from a plain literal would stop at the zero
         // byte. Only "ab" is imported; the CR LF in the expected file is the one after the import
         // mark in def.txt.
         dir.write("p.txt", std::string("ab\0cd\r\n", 6));
       },
       0, u8"p.txtの1行目 > ゼロのバイトで切れています。これより後は読まれていません。\n",
       [](const TempDir& dir) { EXPECT_EQ(dir.read("o.txt"), "ab\r\n"); }},
      {"an import cut by a zero byte, with --strict",
       [](const TempDir& dir) {
         dir.write("def.txt", exportOf("old.txt", "{: import(p.txt) :}"));
         dir.write("p.txt", std::string("ab\0cd\r\n", 6));
         dir.write("old.txt", "old\r\n");
       },
       1,
       u8"p.txtの1行目 > ゼロのバイトで切れています。",
       untouched,
       false,
       {"--strict"}},
      {"a zero byte inside a block",
       [](const TempDir& dir) {
         // The text ends behind "x", before the end mark, so the block stays open. That makes this
         // a failure with status 1, where a zero byte between blocks only gives a warning.
         dir.write("def.txt",
                   std::string("{: begin-define-export(o.txt) :}\r\nx\0\r\n{: end :}\r\n", 43));
       },
       1,
       u8"以下のbeginに対応するendがありません。\nログファイルの1行目 > "
       u8"{: begin-define-export(o.txt) :}\n（def.txt の1行目）\n",
       [](const TempDir& dir) { EXPECT_FALSE(dir.exists("o.txt")); }},
      // A file saved as UTF-16 ("Unicode"), either byte order, reads as UTF-8 would.
      {"a UTF-16 file, little endian",
       [](const TempDir& dir) {
         // 𠮷 lies above U+FFFF, so this case also covers surrogate pairs. The expected export is
         // UTF-8 that starts with a byte-order mark.
         dir.write("def.txt", utf16(exportOf("o.txt", u8s(u8"𠮷野")), false));
       },
       0, kDone, [](const TempDir& dir) { EXPECT_EQ(dir.read("o.txt"), u8s(u8"\uFEFF𠮷野\r\n")); }},
      {"a UTF-16 file, big endian",
       [](const TempDir& dir) {
         dir.write("def.txt", utf16(exportOf("o.txt", u8s(u8"茶房")), true));
       },
       0, kDone, [](const TempDir& dir) { EXPECT_EQ(dir.read("o.txt"), u8s(u8"\uFEFF茶房\r\n")); }},
      {"a 100 MB line",
       [](const TempDir& dir) {
         dir.write("def.txt", exportOf("o.txt", std::string(100 << 20, 'a')));
       },
       0, kDone,
       [](const TempDir& dir) {
         // Only the size is compared: 104,857,600 bytes and the CR LF from exportOf. Comparing
         // content would print both texts on a failure.
         EXPECT_EQ(fs::file_size(dir.path() + "o.txt"), (std::size_t{100} << 20) + 2);
       }},
      {"10,000 nested blocks",
       [](const TempDir& dir) {
         // The nesting is finite and balanced, with the last end closing the export itself. Even
         // so, the run is expected to give up with a message at this depth instead of crashing.
         std::string def = "{: begin-define-export(o.txt) :}\r\n";
         for (int i = 0; i < 10000; ++i) def += "{: begin-exec-convert(ja2xhtml) :}\r\n";
         def += "abc\r\n";
         for (int i = 0; i < 10000; ++i) def += "{: end :}\r\n";
         dir.write("def.txt", def + "{: end :}\r\n");
       },
       1, u8"コンバート処理の実行中 ．．．失敗\n以下の展開が終わりません。",
       [](const TempDir& dir) { EXPECT_FALSE(dir.exists("o.txt")); }},
      {"a million-row table",
       [](const TempDir& dir) {
         dir.write("def.txt", tableRows(1000000) + exportOf("o.txt",
                                                            "{: begin-exec-loop(t as r) :}\r\n"
                                                            "{: loop(r.n) :}\r\n{: end :}"));
       },
       0, kDone,
       [](const TempDir& dir) {
         const std::string out = dir.read("o.txt");
         // Exactly one line per row: the lines holding the loop's begin and end marks must vanish
         // together with their line ends, or the count would be off.
         EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1000000);
       }},
      {"an unreadable import",
       [](const TempDir& dir) {
         dir.write("def.txt", exportOf("old.txt", "{: import(locked.txt) :}"));
         dir.write("old.txt", "old\r\n");
         setMode(dir.write("locked.txt", "x"), 0);
       },
       1, u8"インポート処理の実行中 ．．．失敗\n", untouched, true},
      {"an export path that is a directory",
       [](const TempDir& dir) {
         fs::create_directory(dir.path() + "folder");
         dir.write("old.txt", "old\r\n");
         // The export that cannot be written comes first, so old.txt shows that the run does not
         // go on to later exports after a failure.
         dir.write("def.txt", exportOf("folder", "x") + exportOf("old.txt", "new"));
       },
       1, u8"エクスポート処理の実行中 ．．．失敗\n",
       [&untouched](const TempDir& dir) {
         untouched(dir);
         EXPECT_TRUE(fs::is_directory(dir.path() + "folder"));
       }},
      {"an export into a read-only directory",
       [](const TempDir& dir) {
         dir.write("ro/old.txt", "old\r\n");
         // The mode changes only after old.txt is in place, since the folder takes no new files
         // from then on. The two exports cover replacing a file and creating one.
         setMode(dir.path() + "ro", 0555);
         dir.write("def.txt", exportOf("ro/old.txt", "new") + exportOf("ro/new.txt", "x"));
       },
       1, u8"エクスポート処理の実行中 ．．．失敗\n",
       [](const TempDir& dir) {
         EXPECT_EQ(dir.read("ro/old.txt"), "old\r\n");
         EXPECT_FALSE(dir.exists("ro/new.txt"));
         // Entries of a folder without write permission cannot be removed, so the permission is
         // given back for the cleanup.
         setMode(dir.path() + "ro", 0755);
       },
       true},
      {"temporary files of a run killed while it exported",
       [ended, live](const TempDir& dir) {
         dir.write("def.txt", exportOf("o.txt", "o") + exportOf("out/p.html", "p"));
         const std::string dead = std::to_string(ended->id());
         // Two of these names must go: the ended run's files in the base folder and in out, the
         // folders def.txt exports to. Each of the others differs in one respect: a running
         // process, a longer suffix, another prefix, or a folder the run does not write to.
         for (const std::string& name :
              {tempFileName(ended->id(), 0), tempFileName(live->id(), 1),
               "out/" + tempFileName(ended->id(), 7), "out/.tesvindo-" + dead + "-7.tmp.orig",
               "out/.other-" + dead + "-7.tmp", "keep/" + tempFileName(ended->id(), 2)}) {
           dir.write(name, "left");
         }
       },
       0, kDone,
       [ended, live](const TempDir& dir) {
         EXPECT_EQ(dir.read("o.txt"), "o\r\n");
         EXPECT_EQ(dir.read("out/p.html"), "p\r\n");
         // Those of the ended run go from the folders the run writes to, nothing else.
         EXPECT_FALSE(dir.exists(tempFileName(ended->id(), 0)));
         EXPECT_FALSE(dir.exists("out/" + tempFileName(ended->id(), 7)));
         const std::string dead = std::to_string(ended->id());
         for (const std::string& name :
              {tempFileName(live->id(), 1), "out/.tesvindo-" + dead + "-7.tmp.orig",
               "out/.other-" + dead + "-7.tmp", "keep/" + tempFileName(ended->id(), 2)}) {
           EXPECT_EQ(dir.read(name), "left") << name;
         }
       }},
      {"a read-only export among others",
       [](const TempDir& dir) {
         dir.write("def.txt", exportOf("first.txt", "first") + exportOf("old.txt", "new") +
                                  exportOf("later.txt", "later"));
         EXPECT_TRUE(setReadOnly(dir.write("old.txt", "old\r\n"), true));
       },
       1, u8"エクスポート処理の実行中 ．．．失敗\n以下のエクスポートファイルが書き込めません。\n",
       [untouched](const TempDir& dir) {
         // The export before it stays written; it and the later one are not written.
         EXPECT_EQ(dir.read("first.txt"), "first\r\n");
         untouched(dir);
         EXPECT_TRUE(isReadOnly(dir.path() + "old.txt"));
         EXPECT_FALSE(dir.exists("later.txt"));
         // Windows does not delete a read-only file, so the attribute is cleared once it has been
         // checked.
         setReadOnly(dir.path() + "old.txt", false);
       }},
      {"a name that breaks the pattern engine",
       [](const TempDir& dir) {
         // The table name "a(" ends up in a pattern, where its parenthesis is never closed. The
         // run must report that pattern and fail.
         dir.write("def.txt", "{: begin-exec-loop(a( as r) :}\r\n{: end :}\r\n");
       },
       1, u8"以下のパターンが処理できません。", none},
      {"catastrophic backtracking",
       [](const TempDir& dir) {
         // The name in the include acts as a pattern. Forty "a" without a "b" can be divided
         // between the nested stars in exponentially many ways, so the search ends only at the
         // engine's match limit.
         dir.write("def.txt", exportOf("old.txt", "{: include((a*)*b) :}") +
                                  "{: begin-define-component(" + std::string(40, 'a') +
                                  ") :}\r\nx\r\n{: end :}\r\n");
         dir.write("old.txt", "old\r\n");
       },
       1, u8"match limit exceeded", untouched},
      {"an import cycle",
       [](const TempDir& dir) {
         dir.write("def.txt", exportOf("old.txt", "{: import(a.txt) :}"));
         dir.write("a.txt", "{: import(b.txt) :}\r\n");
         dir.write("b.txt", "{: import(a.txt) :}\r\n");
         dir.write("old.txt", "old\r\n");
       },
       1, u8"インポート処理の実行中 ．．．失敗\n", untouched},
      {"an include cycle",
       [](const TempDir& dir) {
         dir.write("def.txt",
                   "{: begin-define-component(a) :}\r\n{: include(b) :}\r\n{: end :}\r\n"
                   "{: begin-define-component(b) :}\r\n{: include(a) :}\r\n{: end :}\r\n" +
                       exportOf("old.txt", "{: include(a) :}"));
         dir.write("old.txt", "old\r\n");
       },
       1, u8"インクルード処理の実行中 ．．．失敗\n", untouched},
      {"a loop inside the definition of its own table",
       [](const TempDir& dir) {
         // Both blocks are closed, the loop by the first end and the table by the second. What
         // fails is the expansion, which the memo reports as not ending.
         dir.write("def.txt",
                   "{: begin-define-table(t) :}\r\nc\r\n{:begin-exec-loop(t as b):}\r\n"
                   "}{: loop(b.c) :}\r\n{: end :}\n{: end :}");
       },
       1, u8"ループ処理の実行中 ．．．失敗\n以下の展開が終わりません。", none},
      {"inline forms across a table cell and a quote in a link",
       [](const TempDir& dir) {
         // The tab divides the row into cells before the link is recognised, so both halves stay
         // plain text. In the second link the quotes become &quot; inside attributes but stay as
         // typed in the link text.
         dir.write("def.txt",
                   exportOf("o.txt", sj(u8"{: begin-exec-convert(ja2xhtml) :}\r\n"
                                        u8"□【リンク：a\tb】\r\n【リンク：a\"b, c\"d】\r\n"
                                        u8"{: end :}")));
       },
       0, kDone,
       [](const TempDir& dir) {
         EXPECT_EQ(utf8(dir.read("o.txt")),
                   u8s(u8"<table>\r\n<tr><td>【リンク：a</td><td>b】</td></tr>\r\n</table>\r\n"
                       u8"<a href=\"a&quot;b\" title=\"c&quot;d\">c\"d</a>\r\n"));
       }},
      {"a lone \"<\" and \"&\" in a link and an image",
       [](const TempDir& dir) {
         // Attribute values need "<" and "&" escaped, while the link text keeps its lone "<" as
         // written.
         dir.write("def.txt",
                   exportOf("o.txt", sj(u8"{: begin-exec-convert(ja2xhtml) :}\r\n"
                                        u8"｜【リンク：a<b】\r\n【画像：a<b, c&d, 1, 2】\r\n"
                                        u8"{: end :}")));
       },
       0, kDone,
       [](const TempDir& dir) {
         EXPECT_EQ(utf8(dir.read("o.txt")),
                   u8s(u8"<p>\r\n<a href=\"a&lt;b\" title=\"a&lt;b\">a<b</a><br />\r\n</p>\r\n"
                       u8"<img src=\"a&lt;b\" width=\"1\" height=\"2\" alt=\"c&amp;d\" />\r\n"));
       }},
  };
}

TEST(BadInput, EachEndsAsPromised) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    // Without permission bits that bind, such a case cannot be made.
    if (c.asUser && !permissionBitsBind()) {
      std::printf("not run here: %s (no permission bits bind here)\n", c.what);
      continue;
    }
    // A new folder for each case, so no file or permission carries over to the next one.
    TempDir dir;
    c.prepare(dir);
    ProgramOptions options;
    options.withoutOverride = c.asUser;
    std::vector<std::string> arguments = c.options;
    arguments.push_back("def.txt");
    // The program runs inside the case's folder, which is why def.txt and the export paths can be
    // relative.
    const ProgramRun run = runProgram(arguments, dir.path(), options);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_NE(run.out.find(u8s(c.memo)), std::string::npos) << run.out;
    // Reached even when the checks above fail, since EXPECT does not leave the function. Cases
    // that took permissions away depend on this to give them back.
    c.after(dir);
  }
}

}  // namespace
}  // namespace tesvindo::test
