// File names as a site author meets them: the names a definition file writes are the
// names on disk in the system's own form (UTF-8 on Linux), whatever the definition
// file's encoding, so a browser that follows a page's link finds the page; names given
// on the command line show as given; folders are made whatever their names' bytes;
// an export through a link keeps the link.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "support/memo.h"
#include "support/program.h"
#include "support/sjis.h"
#include "support/system.h"
#include "support/temp_dir.h"

namespace tesvindo::test {
namespace {

namespace fs = std::filesystem;

// The file system path of `utf8` under `dir`, made from characters, not from the
// program's bytes.
fs::path onDisk(const std::string& dir, std::u8string_view utf8) {
  return fsPath(dir) / fs::path(utf8);
}

// The bytes of the file at `path`.
std::string contentOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// `text` with every %XX replaced by the byte it stands for.
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '%' && k + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(k + 1, 2)), nullptr, 16));
      k += 2;
    } else {
      out += text[k];
    }
  }
  return out;
}

// Every link of the UTF-8 `page` leads, as a browser asks for it (the address
// percent-decoded, read as UTF-8), to a file that exists under `dir`; the links found.
std::set<std::string> expectLinksLead(const std::string& dir, const std::string& page) {
  std::set<std::string> links;
  const std::regex href("href=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator();
       ++it) {
    const std::string decoded = percentDecoded((*it)[1].str());
    const std::u8string name(decoded.begin(), decoded.end());
    EXPECT_TRUE(fs::is_regular_file(onDisk(dir, name))) << decoded;
    links.insert(decoded);
  }
  return links;
}

// A Shift-JIS site whose names are Japanese, one of them "表" (trail byte 0x5C) alone,
// as a folder and inside one; it imports a part a Linux editor saved under a UTF-8
// name, written in UTF-8 with characters a Mac or Linux input method types.
TEST(NamesOnDisk, ShiftJisSiteWritesItsNamesAsCharactersAndReadsPartsByTheirCharacters) {
  TempDir dir;
  dir.write("site.txt", sjLines({
                            u8"{: begin-define-export(お品書き.html) :}",
                            u8"{: import(部品.txt) :}",
                            u8"<a href=\"表.html\">表</a> <a href=\"表/x.html\">x</a>",
                            u8"<a href=\"能/a/b.html\">b</a> <a href=\"ソ/表.html\">ソ</a>",
                            u8"<a href=\"ﾃｽ.html\">ﾃｽ</a>",
                            u8"{: end :}",
                            u8"{: begin-define-export(表.html) :}",
                            u8"<a href=\"お品書き.html\">menu</a>",
                            u8"{: end :}",
                            u8"{: begin-define-export(表/x.html) :}",
                            u8"x",
                            u8"{: end :}",
                            u8"{: begin-define-export(能/a/b.html) :}",
                            u8"b",
                            u8"{: end :}",
                            u8"{: begin-define-export(ソ/表.html) :}",
                            u8"s",
                            u8"{: end :}",
                            u8"{: begin-define-export(ﾃｽ.html) :}",
                            u8"t",
                            u8"{: end :}",
                        }));
  // Written through the file system by its characters, as an editor saves it.
  {
    std::ofstream part(onDisk(dir.path(), u8"部品.txt"), std::ios::binary);
    part << u8s(u8"\u301C\u2016\u2212\u00A2\u00A3\u00AC\n");
  }
  const ProgramRun run = runProgram({"--verbose", "site.txt"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  for (const std::u8string name : {u8"お品書き.html", u8"表.html", u8"表/x.html", u8"能/a/b.html",
                                   u8"ソ/表.html", u8"ﾃｽ.html"}) {
    EXPECT_TRUE(fs::is_regular_file(onDisk(dir.path(), name))) << u8s(name);
  }
  // Nothing else was written beside them (no name in Shift-JIS bytes).
  std::set<std::string> top;
  for (const auto& entry : fs::directory_iterator(fsPath(dir.path()))) {
    const std::u8string name = entry.path().filename().u8string();
    top.insert(std::string(name.begin(), name.end()));
  }
  EXPECT_EQ(top, (std::set<std::string>{u8s(u8"site.txt"), u8s(u8"部品.txt"),
                                        u8s(u8"お品書き.html"), u8s(u8"表.html"), u8s(u8"表"),
                                        u8s(u8"能"), u8s(u8"ソ"), u8s(u8"ﾃｽ.html")}));

  // The part's characters in their close Shift-JIS forms, not as 〓.
  const std::string menu = contentOf(onDisk(dir.path(), u8"お品書き.html"));
  EXPECT_EQ(hex(menu.substr(0, 12)), "81 60 81 61 81 7C 81 91 81 92 81 CA");
  EXPECT_EQ(expectLinksLead(dir.path(), utf8(menu)).size(), 5u);
  EXPECT_EQ(expectLinksLead(dir.path(), utf8(contentOf(onDisk(dir.path(), u8"表.html")))),
            std::set<std::string>{u8s(u8"お品書き.html")});
  EXPECT_NE(run.out.find(u8s(u8"書き出し: ") + currentDirectoryAsSeen(dir.path()) +
                         u8s(u8"お品書き.html\n")),
            std::string::npos)
      << run.out;
}

// A UTF-8 site names files with characters Shift-JIS lacks, in folders and parts, and
// links them as a browser writes addresses (percent-encoded UTF-8) or as typed.
TEST(NamesOnDisk, Utf8SiteWritesAndReadsNamesShiftJisLacks) {
  TempDir dir;
  const std::string site =
      u8s(u8"{: begin-define-export(𠮷😀.html) :}\n{: import(😀/𠮷部品.txt) :}\n{: end :}\n"
          u8"{: begin-define-export(😀/〜.html) :}\n<a href=\"../𠮷😀.html\">top</a>\n{: end :}\n");
  dir.write(u8s(u8"サイト.txt"), site);
  dir.write(u8s(u8"😀/𠮷部品.txt"), u8s(u8"<a href=\"%F0%A0%AE%B7%F0%9F%98%80.html\">self</a> "
                                       u8"<a href=\"😀/〜.html\">wave</a>\n"));
  const ProgramRun run = runProgram({u8s(u8"サイト.txt")}, dir.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  EXPECT_EQ(expectLinksLead(dir.path(), contentOf(onDisk(dir.path(), u8"𠮷😀.html"))).size(), 2u);
  EXPECT_EQ(contentOf(onDisk(dir.path(), u8"😀/〜.html")),
            u8s(u8"<a href=\"../𠮷😀.html\">top</a>\r\n"));
}

// A part whose name on disk is Shift-JIS bytes (saved by an older program, or unpacked
// so from an archive) is still found by its characters; what is written goes under
// the UTF-8 name.
TEST(NamesOnDisk, PartsNamedInShiftJisBytesAreStillFound) {
  if (!byteNamesOnDisk()) GTEST_SKIP() << "names on this system are characters, not bytes";
  TempDir dir;
  dir.write("site.txt", sjLines({u8"{: begin-define-export(品.html) :}", u8"{: import(部品.txt) :}",
                                 u8"{: end :}"}));
  {
    std::ofstream part(fs::path(dir.path() + sj(u8"部品.txt")), std::ios::binary);
    part << "old part\r\n";
  }
  const ProgramRun run = runProgram({"site.txt"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(contentOf(onDisk(dir.path(), u8"品.html")), "old part\r\n");
}

// An export whose path is a symbolic link writes what the link leads to, as an editor
// saves it: the link stays, and a link to a file not there yet makes that file.
TEST(NamesOnDisk, ExportThroughASymbolicLinkWritesWhatItLeadsTo) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows replaces a link as it replaces a file";
#endif
  TempDir dir;
  dir.write("real/page.html", "old\r\n");
  fs::create_directories(fsPath(dir.path() + "out"));
  fs::create_symlink("../real/page.html", fsPath(dir.path() + "out/page.html"));
  fs::create_symlink("real/new.html", fsPath(dir.path() + "new.html"));
  dir.write("site.txt",
            sjLines({u8"{: begin-define-export(out/page.html) :}", u8"new", u8"{: end :}",
                     u8"{: begin-define-export(new.html) :}", u8"made", u8"{: end :}"}));
  const ProgramRun run = runProgram({"site.txt"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(fs::is_symlink(fsPath(dir.path() + "out/page.html")));
  EXPECT_TRUE(fs::is_symlink(fsPath(dir.path() + "new.html")));
  EXPECT_EQ(dir.read("real/page.html"), "new\r\n");
  EXPECT_EQ(dir.read("real/new.html"), "made\r\n");
  // No temporary file stayed anywhere.
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fsPath(dir.path()))) {
    files += fs::is_regular_file(entry.symlink_status()) ? 1 : 0;
  }
  EXPECT_EQ(files, 3u);
}

// Names given on the command line show as given in every line that names them: the
// refusal, the start of a file, and the source line of a structure error.
TEST(NamesOnDisk, NamesGivenOnTheCommandLineShowAsGiven) {
  TempDir dir;
  const std::string cwd = currentDirectoryAsSeen(dir.path());
  const std::string endAlone = sjLines({u8"{: end :}"});
  dir.write(u8s(u8"〜😀.txt"), endAlone);

  const ProgramRun refused = runProgram({u8s(u8"〜😀.txt"), u8s(u8"nö.txt")}, dir.path());
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, u8s(u8"アイコンに定義ファイルをドラッグして下さい。\n"
                             u8"「nö.txt」が見つかりません。\n"));

  dir.write(u8s(u8"nö.txt"), endAlone);
  dir.write(u8s(u8"é.txt"), endAlone);
  const ProgramRun run =
      runProgram({u8s(u8"〜😀.txt"), u8s(u8"nö.txt"), u8s(u8"é.txt")}, dir.path());
  EXPECT_EQ(run.status, 1);
  for (const std::u8string name : {u8"〜😀.txt", u8"nö.txt", u8"é.txt"}) {
    SCOPED_TRACE(u8s(name));
    EXPECT_NE(run.out.find(u8s(u8"開始「") + cwd + u8s(name) + u8s(u8"」\n")), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(u8s(u8"（") + u8s(name) + u8s(u8" の1行目）\n")), std::string::npos)
        << run.out;
  }
  EXPECT_EQ(run.out.find(u8s(u8"〓")), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tesvindo::test
