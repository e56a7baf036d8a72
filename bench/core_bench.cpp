// Throughput of the operations the pipeline leans on, over texts of growing size.
// Build with -DTESVINDO_BUILD_BENCH=ON and run build/bench/tesvindo_bench.

#include <benchmark/benchmark.h>

#include <string>

#include "base/replace.h"
#include "convert/ja2xhtml.h"
#include "pipeline/directive_syntax.h"
#include "text/block.h"
#include "text/replace_sjis.h"

namespace {

using namespace tesvindo;

// Shift-JIS markup lines: a paragraph with ruby and a link, a list item, a table row.
std::string markup(std::size_t bytes) {
  // "a.html" opens a literal of its own because a hex escape takes in every hex digit that
  // follows: joined on, \x46a would be read as one longer escape.
  const std::string lines =
      "\x81\x62\x8A\xBF\x8E\x9A \x8A\xBF\x8E\x9A\x81\x6B\x82\xA9\x82\xF1\x82\xB6\x81\x6C"
      "\x81\x79\x83\x8A\x83\x93\x83\x4E\x81\x46"
      "a.html, b\x81\x7A\r\n"
      "\t\x81\x45item\r\n"
      "\x81\xA0\x81\xA1h\tv\r\n";
  // Whole copies only, so the text ends at a line end and can overshoot `bytes`: a copy has 62
  // bytes, so 4096 takes 67 copies, 4154 bytes.
  std::string text;
  while (text.size() < bytes) text += lines;
  return text;
}

void BM_ConvText(benchmark::State& state) {
  const std::string text = markup(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(fnConvText(text));
  // Counts the real length, 4154 for the argument 4096, so the overshoot does not skew the rate.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// With the library's default multiplier of 8 the sizes are 4096, 32768, 262144, 2097152 and
// 4194304.
BENCHMARK(BM_ConvText)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMillisecond);

void BM_ReplaceSJis(benchmark::State& state) {
  const std::string text = markup(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(fnReplaceSJis(text, "\\t", "</td><td>"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReplaceSJis)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMillisecond);

void BM_ReplaceAll(benchmark::State& state) {
  const std::string text = markup(static_cast<std::size_t>(state.range(0)));
  // Each copy of the lines holds "item" once, so the matches grow with the text: 67 at the
  // smallest size.
  for (auto _ : state) benchmark::DoNotOptimize(replaceAll(text, "item", "entry"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReplaceAll)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMillisecond);

void BM_RegBlock(benchmark::State& state) {
  std::string text = markup(static_cast<std::size_t>(state.range(0)));
  // The only directive markers stand behind all the markup, so the distance to the block grows
  // with the argument.
  text += "{: begin-exec-convert(ja2xhtml) :}\r\nx\r\n{: end :}\r\n";
  std::string argument, whole, body;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        fnRegBlock(ptnBeginExecConvert, ptnAnyBegin, ptnAnyEnd, text, argument, whole, body));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RegBlock)->Range(1 << 12, 1 << 22)->Unit(benchmark::kMillisecond);

}  // namespace
