// Writes the seed corpora of the fuzz targets:
//   tesvindo_fuzz_seeds SOURCE_DIR OUT_DIR
// writes OUT_DIR/TARGET/ for the targets pipeline, ja2xhtml, sjis and pattern, from the
// golden cases, the guide's cases and the example site under SOURCE_DIR.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/site_input.h"
#include "pipeline/directive_syntax.h"
#include "seeds/seed_sources.h"

namespace {

namespace fs = std::filesystem;
using namespace tesvindo;
using namespace tesvindo::fuzz;

// A folder of seeds, one file each, named by number.
class Corpus {
 public:
  explicit Corpus(fs::path dir) : dir_(std::move(dir)) { fs::create_directories(dir_); }
  void add(std::string_view bytes) {
    std::ofstream(dir_ / std::to_string(count_++), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::size_t size() const { return count_; }

 private:
  fs::path dir_;
  std::size_t count_ = 0;
};

// The pattern with "%1%" and "%2%" filled.
std::string filled(std::string_view pattern, std::string_view one, std::string_view two = "") {
  std::string p(pattern);
  for (std::size_t k; (k = p.find("%1%")) != std::string::npos;) p.replace(k, 3, one);
  for (std::size_t k; (k = p.find("%2%")) != std::string::npos;) p.replace(k, 3, two);
  return p;
}

// The patterns of the system, of the converter's forms as first written, and of the
// dialect's edges (some of them errors).
std::vector<std::string> seedPatterns() {
  std::vector<std::string> patterns = {
      std::string(ptnImportLine), std::string(ptnIncludeLine), std::string(ptnImportInline),
      std::string(ptnIncludeInline), filled(ptnLoopRef, "p", "name"),
      filled(ptnLoopRef, "\x83\x79\x81\x5B\x83\x57", "."), std::string(ptnBeginExecLoop),
      std::string(ptnBeginExecConvert), std::string(ptnBeginDefineExport),
      filled(ptnBeginDefineTable, ptnAnyName), filled(ptnBeginDefineComponent, "head"),
      std::string(ptnAnyBegin), std::string(ptnAnyEnd), std::string(ptnLoopArgument),
      std::string(ptnFinalLineBreak), std::string(ptnLineStarts),
      // ruby, image, link with text, link; depth, marker, one tab; header cell
      "[\\t ]*([^\\s>]+?)\\s*\x81\x6B\\s*(.+?)\\s*\x81\x6C",
      "\x81\x79\x89\xE6\x91\x9C[\x81\x46:]+ "
      "*(.+?)\\s*,\\s*(.+?)\\s*,\\s*(\\d+?)\\s*,\\s*(\\d+?)\\s*"
      "\x81\x7A",
      "\x81\x79\x83\x8A\x83\x93\x83\x4E[\x81\x46:]+ *(.+?)\\s*,\\s*(.+?)\\s*\x81\x7A",
      "\x81\x79\x83\x8A\x83\x93\x83\x4E[\x81\x46:]+ *(.+?)\\s*\x81\x7A", "^(\\t*)([^\\t].*|$)",
      "^(\x81\x62|\x81\x45|\x81\x9B|\x81\x9C|\x81\xA0|\x87\x40|\x81\x9A|\x81\x46)(.*?)$",
      "^\\t?(.*|$)", "<td>\x81\xA1(.*?)</td>",
      // the dialect's edges
      "(a|ab)", "<(.+?)>", "<(.+)>", "x*", "^|\\n", "(x*)y", "(x)|y", "\\{:\\W*?begin", "^(.+?)$",
      "^(.)", "b", "B", "(", "\x81\x5B", "(a)(b)", "[^\\{]+?\\)",
      "((((((((((((((((a))))))))))))))))", "(a*)*", "a**", "\\d+\\s\\W"};
  return patterns;
}

const std::vector<std::string> kTemplates = {"",     "$1",   "${1}x",
                                             "$12",  "\\$1", "$x",
                                             "\\n",  "$&",   "<a href=\"$1\" title=\"$2\">$2</a>",
                                             "\n\t", "$2$1", "<th>$1</th>"};

void patternSeeds(const std::vector<std::string>& texts, Corpus& corpus) {
  const std::vector<std::string> patterns = seedPatterns();
  std::size_t k = 0;
  for (const std::string& pattern : patterns) {
    for (int variant = 0; variant < 3; ++variant, ++k) {
      const auto settings = static_cast<char>((k * 37) & 0xFF);
      corpus.add(std::string(1, settings) + pattern + '\0' + texts[k % texts.size()] + '\0' +
                 kTemplates[k % kTemplates.size()]);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path source = argv[1], out = argv[2];
  std::vector<Site> sites = goldenSites(source);
  sites.push_back(exampleSite(source));

  Corpus pipeline(out / "pipeline");
  for (const Site& site : sites) pipeline.add(joinSite(site.files));

  std::vector<std::string> markup = converterCases(source);
  for (std::string& body : convertBodies(sites)) markup.push_back(std::move(body));
  Corpus ja2xhtml(out / "ja2xhtml");
  for (const std::string& text : markup) ja2xhtml.add(text);

  // Texts of every kind, and bytes at the edges of the code conversion: half-width
  // katakana with sound marks, cut and undefined lead bytes, pairs outside JIS X 0208.
  std::vector<std::string> texts = {"abcb",
                                    "ab\r\ncd",
                                    "a\r\nb",
                                    "tbl as t",
                                    "<a><b>",
                                    "\xB6\xDE\xB3\xDE\xCA\xDF\xDC\xDE\xDE\xB1",
                                    "\x81",
                                    "\xF0\x40\xFD\xFE\x81\n\x88\x9F",
                                    "\x8E\xB1\x8F\xA1\xB0"};
  for (const Site& site : sites) {
    for (const auto& file : site.files) texts.push_back(file.second.substr(0, 1024));
  }
  Corpus sjis(out / "sjis");
  for (const std::string& text : texts) sjis.add(text);
  for (const std::string& text : markup) sjis.add(text);

  Corpus pattern(out / "pattern");
  patternSeeds(texts, pattern);

  std::printf("fuzz seeds: %zu pipeline, %zu ja2xhtml, %zu sjis, %zu pattern\n", pipeline.size(),
              ja2xhtml.size(), sjis.size(), pattern.size());
  return 0;
}
