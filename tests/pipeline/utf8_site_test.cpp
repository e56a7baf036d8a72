// Sites written in UTF-8: every character kept, whether Shift-JIS holds it or not; the
// encoding each file is read in; and a Shift-JIS site that imports a UTF-8 part.

#include <filesystem>
#include <map>

#include "base/replace.h"
#include "base/utf8.h"
#include "run_fixture.h"
#include "text/carry_table.h"
#include "text/recode.h"

namespace tesvindo::test {
namespace {

namespace fs = std::filesystem;

// UTF-8 lines, each followed by CR LF; "→" stands for a tab, as in the golden cases.
std::string utf8Lines(const std::vector<std::u8string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += u8s(line);
    text += "\r\n";
  }
  std::string tabs;
  for (std::size_t k = 0; k < text.size();) {
    if (text.compare(k, 3, "\xE2\x86\x92") == 0) {
      tabs += '\t';
      k += 3;
    } else {
      tabs += text[k++];
    }
  }
  return tabs;
}

class Utf8Site : public PipelineRun {
 protected:
  bool runText(std::string_view bytes, InputEncoding encoding = InputEncoding::Auto,
               std::string_view name = "def.txt") {
    definition = dir.write(name, bytes);
    return fnMorvaneText(definition, form, options(encoding));
  }
  // The memo as it shows, with the characters a UTF-8 run carried.
  std::string shown() const { return slashed(form.shownMemo()); }
};

// The memo lines of a run that passed every stage, as they show.
const std::string kShownDone =
    u8s(u8"ロード処理の実行中 ．．．成功\nインポート処理の実行中 ．．．成功\n"
        u8"チェック処理の実行中 ．．．成功\nループ処理の実行中 ．．．成功\n"
        u8"インクルード処理の実行中 ．．．成功\nコンバート処理の実行中 ．．．成功\n"
        u8"エクスポート処理の実行中 ．．．成功\n完了しました。\n");

// The example site copied as it is and transcoded to UTF-8 file by file (by iconv, not
// by the program's own table): the UTF-8 site's pages and log are the UTF-8 of the
// Shift-JIS site's, byte for byte.
TEST_F(Utf8Site, ExampleSiteInUtf8GivesTheUtf8OfItsShiftJisPages) {
  const fs::path source = fs::path(TESVINDO_SOURCE_DIR) / "examples" / "site";
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    // The sources only, not the pages an earlier run of the example wrote.
    const fs::path relativePath = fs::relative(entry.path(), source);
    if (!entry.is_regular_file() || *relativePath.begin() == "out") continue;
    const std::string relative = relativePath.string();
    const std::string bytes = readFile(entry.path().string());
    dir.write("sjis/" + relative, bytes);
    ASSERT_EQ(firstInvalidUtf8(utf8(bytes)), std::string::npos) << relative;
    dir.write("utf8/" + relative, utf8(bytes));
  }
  std::map<std::string, std::string> logs;
  for (const std::string site : {"sjis", "utf8"}) {
    SCOPED_TRACE(site);
    ASSERT_TRUE(fnMorvaneText(dir.path() + site + "/site.txt", form, options())) << memo();
    logs[site] = dir.read("tesvindo.log");
  }
  EXPECT_EQ(utf8(logs["sjis"]), logs["utf8"]);
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(dir.path() + "sjis/out")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(utf8(readFile(entry.path().string())), dir.read("utf8/out/" + name));
    ++pages;
  }
  EXPECT_EQ(pages, 7);
  EXPECT_EQ(shown(), kShownDone + kShownDone);
}

// Characters Shift-JIS lacks, in the names of a table, its columns, a loop alias and a
// component, in cells, in ruby and links, and in the names of an imported and an
// exported file, come out as they were written.
TEST_F(Utf8Site, CharactersShiftJisLacksSurviveEveryStage) {
  dir.write("部品/㉑.txt", utf8Lines({u8"<footer>😀 𠮷 ㉑ 〜 ｶﾞ</footer>"}));
  ASSERT_TRUE(runText(utf8Lines({
      u8"{: begin-define-table(𠮷表) :}",
      u8"名前😀→リンク→読み",
      u8"𠮷野家→https://例.jp/𠮷→よしのや",
      u8"㉑番→b😀.html→にじゅういち",
      u8"{: end :}",
      u8"{: begin-define-component(部品㉑) :}",
      u8"{: import(部品/㉑.txt) :}",
      u8"{: end :}",
      u8"{: begin-define-export(ページ/𠮷.html) :}",
      u8"{: begin-exec-convert(ja2xhtml) :}",
      u8"{: begin-exec-loop(𠮷表 as 🍵) :}",
      u8"・{: loop(🍵.名前😀) :} 𠮷〔{: loop(🍵.読み) :}〕【リンク：{: loop(🍵.リンク) :}, "
      u8"{: loop(🍵.名前😀) :}】",
      u8"{: end :}",
      u8"{: end :}",
      u8"{: include(部品㉑) :}",
      u8"{: end :}",
  }))) << shown();
  EXPECT_EQ(dir.read("ページ/𠮷.html"),
            utf8Lines({
                u8"<ul>",
                u8"<li>𠮷野家<ruby title=\"よしのや\"><rb>𠮷</rb><rp>(</rp><rt>よしのや</rt>"
                u8"<rp>)</rp></ruby><a href=\"https://例.jp/𠮷\" title=\"𠮷野家\">𠮷野家</a></li>",
                u8"<li>㉑番<ruby title=\"にじゅういち\"><rb>𠮷</rb><rp>(</rp><rt>にじゅういち</rt>"
                u8"<rp>)</rp></ruby><a href=\"b😀.html\" title=\"㉑番\">㉑番</a></li>",
                u8"</ul>",
                u8"<footer>😀 𠮷 ㉑ 〜 ガ</footer>",
            }));
  EXPECT_EQ(shown(), kShownDone);
}

// A character that Shift-JIS lacks, given a code of the user-defined area for the run,
// is like any double-byte character to every stage, whatever its code's trail byte:
// the site with 1,880 of them (every code the area has) gives the pages of the same
// site with a kanji of the same trail byte in place of each.
TEST_F(Utf8Site, EveryCodeOfTheAreaCarriesItsCharacterThroughEveryStage) {
  const auto special = [](std::size_t k) {
    std::string c;
    appendUtf8(c, 0x20000 + static_cast<char32_t>(k));
    return c;
  };
  std::string table = "名\t読\t先\r\n";
  std::string component;
  for (std::size_t k = 0; k < CarryTable::kCapacity; k += 2) {
    table += special(k) + "\t" + special(k + 1) + "\t" + special(k) + ".html\r\n";
    component += special(k + 1) + special(k) + " ";
  }
  const std::string site =
      "{: begin-define-table(t) :}\r\n" + table + "{: end :}\r\n" +
      "{: begin-define-component(c) :}\r\n" + component + "\r\n{: end :}\r\n" +
      utf8Lines({
          u8"{: begin-define-export(out.html) :}",
          u8"{: begin-exec-convert(ja2xhtml) :}",
          u8"{: begin-exec-loop(t as r) :}",
          u8"・{: loop(r.名) :}〔{: loop(r.読) :}〕【リンク：{: loop(r.先) :}, {: loop(r.名) :}】",
          u8"□■{: loop(r.名) :}→{: loop(r.読) :}",
          u8"｜ {: loop(r.名) :}〔{: loop(r.読) :}〕◆：{: loop(r.読) :}",
          u8"{: end :}",
          u8"{: include(c) :}",
          u8"{: end :}",
          u8"{: end :}",
      });
  // The codes the run gives, in the order the characters first stand in the site.
  CarryTable carry;
  Utf8Reading reading;
  const std::string carried = utf8ToSjis(site, &carry, reading);
  ASSERT_EQ(carry.size(), CarryTable::kCapacity);
  // The stand-ins: JIS X 0208 kanji, lead bytes 0x99-0x9F and 0xE0-0xE2, none of them
  // in the rest of the site.
  const auto standIn = [](unsigned char lead) {
    return static_cast<char>(lead < 0xF7 ? lead - 0xF0 + 0x99 : lead - 0xF7 + 0xE0);
  };
  std::string sjisSite = carried;
  std::map<std::string, std::string> original;  // stand-in (UTF-8) -> its character
  for (std::size_t k = 0; k < sjisSite.size();) {
    const auto lead = static_cast<unsigned char>(sjisSite[k]);
    if (lead >= 0xF0 && lead <= 0xF9) {
      sjisSite[k] = standIn(lead);
      std::string c;
      appendUtf8(c, carry.carried(static_cast<std::uint16_t>(
                        lead << 8 | static_cast<unsigned char>(sjisSite[k + 1]))));
      original[utf8(sjisSite.substr(k, 2))] = c;
    }
    k += (lead >= 0x81 && lead <= 0x9F) || lead >= 0xE0 ? 2 : 1;
  }
  ASSERT_EQ(original.size(), CarryTable::kCapacity);

  ASSERT_TRUE(runText(sjisSite, InputEncoding::Auto, "sjis.txt")) << memo();
  std::string expected = utf8(dir.read("out.html"));
  for (const auto& [stand, c] : original) {
    for (std::size_t at = expected.find(stand); at != std::string::npos;
         at = expected.find(stand, at + c.size())) {
      expected.replace(at, stand.size(), c);
    }
  }
  ASSERT_TRUE(runText(site)) << shown();
  const std::string page = dir.read("out.html");
  EXPECT_EQ(page, expected);
  for (std::size_t k = 0; k < CarryTable::kCapacity; ++k) {
    EXPECT_NE(page.find(special(k) + (k % 2 == 0 ? "</rb>" : "</rt>")), std::string::npos) << k;
  }
}

TEST_F(Utf8Site, MoreCharactersThanTheAreaHoldsFailTheFile) {
  std::string many;
  for (char32_t k = 0; k <= CarryTable::kCapacity; ++k) appendUtf8(many, 0x20000 + k);
  EXPECT_FALSE(runText(utf8Lines({u8"{: begin-define-export(out.txt) :}", u8"x", u8"{: end :}"}) +
                       many + "\r\n"));
  EXPECT_EQ(memo(), u8s(u8"ロード処理の実行中 ．．．失敗\r\n"
                        u8"以下のファイルにはShift-JISにない文字が1880種より多くあります。\r\n") +
                        definition + "\r\n");
  EXPECT_FALSE(dir.exists("out.txt"));

  // The bound is the run's: an import that brings the 1,881st character fails there.
  many.resize(many.size() - 4);
  dir.write("part.txt", u8s(u8"😀"));
  EXPECT_FALSE(runText(many + "\r\n{: import(part.txt) :}\r\n"));
  EXPECT_NE(memo().find(u8s(u8"インポート処理の実行中 ．．．失敗\r\n以下のファイルには") +
                        u8s(u8"Shift-JISにない文字が1880種より多くあります。\r\n") + dir.path() +
                        "part.txt\r\n"),
            std::string::npos)
      << memo();
}

// The table that a Shift-JIS site imports in UTF-8 splits its cells right; a character
// that Shift-JIS lacks becomes 〓, and the run says where.
TEST_F(Utf8Site, ShiftJisSiteImportsAUtf8Part) {
  dir.write("parts/menu.txt", utf8Lines({
                                  u8"{: begin-define-table(品書き) :}",
                                  u8"名前→値段",
                                  u8"煎茶→500",
                                  u8"ｶﾞﾄｰ→700",
                                  u8"𠮷野の茶→900",
                                  u8"{: end :}",
                              }));
  ASSERT_TRUE(run({
      u8"{: import(parts/menu.txt) :}",
      u8"{: begin-define-export(menu.html) :}",
      u8"{: begin-exec-loop(品書き as m) :}",
      u8"<li>{: loop(m.名前) :}: {: loop(m.値段) :}円</li>",
      u8"{: end :}",
      u8"{: end :}",
  })) << memo();
  EXPECT_EQ(output("menu.html"), u8s(u8"<li>煎茶: 500円</li>\r\n<li>ガトー: 700円</li>\r\n"
                                     u8"<li>〓野の茶: 900円</li>\r\n"));
  EXPECT_EQ(memo(), kMemoDone + u8s(u8"警告 ") + dir.path() +
                        u8s(u8"parts/menu.txtの5行目 > Shift-JISにない文字U+20BB7を〓にしました"
                            u8"（1字）。\r\n"));
}

// How each file is read, and what the run writes then.
TEST_F(Utf8Site, EncodingOfEachFile) {
  const std::string head = "{: begin-define-export(out.txt) :}\r\n";
  const std::string tail = "\r\n{: end :}\r\n";
  const std::string kanji = sj(u8"漢字");
  struct Case {
    const char* name;
    std::string body;  // the body of the one export, as the definition file holds it
    InputEncoding encoding;
    std::string bom;     // before the definition file
    std::string out;     // the export file
    std::string warned;  // the memo after "完了しました。"
  };
  const Case cases[] = {
      {"UTF-8", u8s(u8"ひだまり書房"), InputEncoding::Auto, "", u8s(u8"ひだまり書房\r\n"), ""},
      {"a byte-order mark is written back", u8s(u8"ひだまり書房"), InputEncoding::Auto,
       std::string(kUtf8Bom), std::string(kUtf8Bom) + u8s(u8"ひだまり書房\r\n"), ""},
      {"plain ASCII", "plain", InputEncoding::Auto, "", "plain\r\n", ""},
      {"a byte-order mark before ASCII", "plain", InputEncoding::Auto, std::string(kUtf8Bom),
       std::string(kUtf8Bom) + "plain\r\n", ""},
      {"Shift-JIS", sj(u8"ひだまり書房"), InputEncoding::Auto, "", sj(u8"ひだまり書房\r\n"), ""},
      // ﾃｱ (0xC3 0xB1) is UTF-8 for ñ; the kanji after it are no UTF-8.
      {"Shift-JIS that looks like UTF-8 at first", sj(u8"ﾃｱ") + kanji, InputEncoding::Auto, "",
       sj(u8"ﾃｱ") + kanji + "\r\n", ""},
      {"neither: read as Shift-JIS, with a warning",
       sj(u8"ア") + "\r\n\xFF" + kanji + "\r\n\x85\x40", InputEncoding::Auto, "",
       sj(u8"ア") + "\r\n\xFF" + kanji + "\r\n\x85\x40\r\n",
       u8s(u8"警告 @DEF@の3行目 > Shift-JISとしてもUTF-8としても読めません（UTF-8としては2行目）。"
           u8"Shift-JISとして読みました。\r\n")},
      {"--encoding=sjis keeps UTF-8 bytes, and warns of those no Shift-JIS", u8s(u8"ひだまり書房"),
       InputEncoding::Sjis, "", u8s(u8"ひだまり書房\r\n"),
       u8s(u8"警告 @DEF@の2行目 > Shift-JISとして読めません。\r\n")},
      {"--encoding=utf-8", kanji + "\r\n", InputEncoding::Utf8, "",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\r\n\r\n",
       u8s(u8"警告 @DEF@の2行目 > UTF-8として読めないバイトがあります。\r\n")},
      {"--encoding=utf-8 on ASCII", "plain", InputEncoding::Utf8, "", "plain\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(runText(c.bom + head + c.body + tail, c.encoding)) << memo();
    EXPECT_EQ(hex(dir.read("out.txt")), hex(c.out));
    EXPECT_EQ(memo(), kMemoDone + replaceAll(c.warned, "@DEF@", definition));
    form.sbInitForm();
  }
}

// A definition file of plain ASCII (one that only imports) writes what the first file
// the run reads that is not plain ASCII is written in; an import's byte-order mark is
// dropped and not written back. (The imports stand on lines of their own after the
// first line, so they are read in the order they are written.)
TEST_F(Utf8Site, PlainAsciiDefinitionFollowsItsFirstImportThatIsNot) {
  const std::string site =
      "<!-- parts -->\r\n{: import(a.txt) :}\r\n{: import(b.txt) :}\r\n"
      "{: begin-define-export(out.txt) :}\r\n{: include(a) :}{: include(b) :}\r\n{: end :}\r\n";
  const auto component = [](const std::string& name, const std::string& body) {
    return "{: begin-define-component(" + name + ") :}\r\n" + body + "\r\n{: end :}\r\n";
  };
  dir.write("a.txt", std::string(kUtf8Bom) + component("a", u8s(u8"𠮷野")));
  dir.write("b.txt", component("b", sj(u8"茶房")));
  ASSERT_TRUE(runText(site)) << shown();
  EXPECT_EQ(dir.read("out.txt"), u8s(u8"𠮷野茶房\r\n"));
  EXPECT_EQ(shown(), kShownDone);

  form.sbInitForm();
  dir.write("a.txt", component("a", sj(u8"茶房")));
  dir.write("b.txt", component("b", u8s(u8"吉野")));
  ASSERT_TRUE(runText(site)) << shown();
  EXPECT_EQ(dir.read("out.txt"), sj(u8"茶房吉野\r\n"));
  EXPECT_EQ(shown(), kShownDone);
}

// The memo shows a UTF-8 run's characters, also in a failure and in a warning.
TEST_F(Utf8Site, MemoShowsTheCharactersOfAUtf8Run) {
  EXPECT_FALSE(runText(utf8Lines(
      {u8"{: begin-define-export(out.txt) :}", u8"{: include(𠮷の部品) :}", u8"{: end :}"})));
  EXPECT_EQ(shown(), u8s(u8"ロード処理の実行中 ．．．成功\nインポート処理の実行中 ．．．成功\n"
                         u8"チェック処理の実行中 ．．．成功\nループ処理の実行中 ．．．成功\n"
                         u8"インクルード処理の実行中 ．．．失敗\n"
                         u8"以下のコンポーネントが見つかりません。\n𠮷の部品\n"));
  form.sbInitForm();
  ASSERT_TRUE(runText(
      utf8Lines({u8"{: begin-define-export(𠮷.txt) :}", u8"{: inculde(😀) :}", u8"{: end :}"})));
  EXPECT_EQ(shown(),
            kShownDone + u8s(u8"警告 ") + dir.path() +
                u8s(u8"def.txtの2行目 > {: inculde(😀) :}（inculde ⇒ include）（1か所）\n"));
  EXPECT_EQ(dir.read("𠮷.txt"), u8s(u8"{: inculde(😀) :}\r\n"));
}

// A UTF-8 run that imports a Shift-JIS part: the part's characters, those of its
// user-defined area (0xF0 0x40, U+E000) too, come out in UTF-8.
TEST_F(Utf8Site, Utf8SiteImportsAShiftJisPart) {
  dir.write("part.txt", sj(u8"茶房もるばね ") + "\xF0\x40" + sj(u8" ｶﾞ"));
  ASSERT_TRUE(runText(utf8Lines(
      {u8"{: begin-define-export(out.txt) :}", u8"𠮷 {: import(part.txt) :}", u8"{: end :}"})))
      << shown();
  EXPECT_EQ(dir.read("out.txt"), u8s(u8"𠮷 茶房もるばね \uE000 ガ\r\n"));
}

}  // namespace
}  // namespace tesvindo::test
