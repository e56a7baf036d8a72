// The converter's core against md4c's, in one process, from memory to memory:
//   convert_core MARKUP MARKDOWN [ROUNDS]
// MARKUP is a ja2xhtml body (Shift-JIS, as corpus f's block holds it), MARKDOWN a
// Markdown file of about the same size and structure. Each round converts MARKUP with
// tesvindo's converter on one thread, then with fnConvText as the program calls it
// (a block of 1 MiB and more on two threads), then MARKDOWN with md4c's md_html
// (tables on, as the driver of the whole-program benchmark has them). Rounds take the
// three in turn, so that a busy machine slows each alike. Prints, per converter, the
// median round's throughput in MB (10^6 bytes) of input per second, and the ratio of
// tesvindo's one-thread throughput to md4c's; the last line is
//   core: TESVINDO_MBS MD4C_MBS RATIO
// for bench/run.py.

#include <md4c-html.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "convert/ja2xhtml.h"

namespace {

std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "convert_core: cannot read %s\n", path);
    std::exit(1);
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void appendChunk(const MD_CHAR* text, MD_SIZE size, void* out) {
  static_cast<std::string*>(out)->append(text, size);
}

// Seconds that `work` takes once.
template <typename Work>
double timed(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double mbPerSecond(std::size_t bytes, double seconds) { return bytes / 1e6 / seconds; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s MARKUP MARKDOWN [ROUNDS]\n", argv[0]);
    return 2;
  }
  const std::string markup = readFile(argv[1]);
  const std::string markdown = readFile(argv[2]);
  const int rounds = argc == 4 ? std::max(1, std::atoi(argv[3])) : 7;

  // Each output keeps its room between rounds, as a converter that is called again
  // would; the first round (unmeasured) makes it.
  std::string oneThread, twoThreads, html;
  std::vector<double> tOne, tTwo, tMd4c;
  for (int r = -1; r < rounds; ++r) {
    const double one = timed([&] {
      oneThread.clear();
      tesvindo::appendConvText(oneThread, markup, 0, std::numeric_limits<std::size_t>::max());
    });
    const double two = timed([&] {
      twoThreads.clear();
      tesvindo::appendConvText(twoThreads, markup);
    });
    int rc = 0;
    const double md = timed([&] {
      html.clear();
      rc = md_html(markdown.data(), static_cast<MD_SIZE>(markdown.size()), appendChunk, &html,
                   MD_FLAG_TABLES, 0);
    });
    if (rc != 0 || oneThread != twoThreads) {
      std::fprintf(stderr, "convert_core: %s\n",
                   rc != 0 ? "md_html failed" : "one and two threads differ");
      return 1;
    }
    if (r < 0) continue;
    tOne.push_back(one);
    tTwo.push_back(two);
    tMd4c.push_back(md);
  }

  const double one = mbPerSecond(markup.size(), median(tOne));
  const double two = mbPerSecond(markup.size(), median(tTwo));
  const double md4c = mbPerSecond(markdown.size(), median(tMd4c));
  std::printf("input: markup %zu bytes -> %zu, Markdown %zu bytes -> %zu; %d rounds\n",
              markup.size(), oneThread.size(), markdown.size(), html.size(), rounds);
  std::printf("tesvindo, one thread:       %8.1f MB/s\n", one);
  std::printf("tesvindo, fnConvText:       %8.1f MB/s\n", two);
  std::printf("md4c md_html:               %8.1f MB/s\n", md4c);
  std::printf("core: %.1f %.1f %.2f\n", one, md4c, one / md4c);
  return 0;
}
