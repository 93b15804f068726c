// speller-check against Hunspell's Thai dictionary on the same 5 MB of real
// Thai text (UTF-8), in the same run: `speller-check -l` and
// `hunspell -l -d th_TH -i utf-8`, each as a process reading the file on
// standard input, best of the iterations. The counters give both times,
// their ratio, the words each lists, and speller-check's peak memory on the
// text and on ten copies of it in one stream (it stays flat).
//
// The text: the benchmarks' real text (bench_text.h: the sample documents,
// or the TIS-620 lines SPELLER_BENCH_TEXT names) turned into 5 MB of UTF-8
// in the build folder; $SPELLER_CHECK_BENCH_TEXT names a UTF-8 file to take
// instead, such as the Thai lines of Debian's translations that
// scripts/bench/thai_text.sh pulls out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_text.h"

namespace {

using speller::bench::Ran;
using speller::bench::RunProcess;

std::string TextPath() {
  if (const char* p = std::getenv("SPELLER_CHECK_BENCH_TEXT"); p && *p) return p;
  const std::string path = std::string(SPELLER_BUILD_DIR) + "/bench-text-utf8.txt";
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : speller::bench::RealLines(5u << 20)) out << speller::bench::Utf8(line) << '\n';
  return path;
}

void SpellerCheckAgainstHunspell(benchmark::State& state) {
  const std::string text = TextPath();
  if (!std::filesystem::exists(text)) {
    state.SkipWithError(("no text at " + text).c_str());
    return;
  }
  const std::string tool = std::string(SPELLER_BUILD_DIR) + "/speller-check";
  const std::vector<std::string> ours = {tool, "-l", "--english", "/usr/share/hunspell/en_US"};
  const std::vector<std::string> theirs = {"hunspell", "-l", "-d", "th_TH", "-i", "utf-8"};
  double bestOurs = 1e9, bestTheirs = 1e9;
  Ran a, b;
  for (auto _ : state) {
    a = RunProcess(ours, text);
    b = RunProcess(theirs, text);
    if (!a.ok || !b.ok) {
      state.SkipWithError("a checker failed (is hunspell-th installed?)");
      return;
    }
    bestOurs = std::min(bestOurs, a.seconds);
    bestTheirs = std::min(bestTheirs, b.seconds);
    state.SetIterationTime(a.seconds);
  }
  const Ran ten = RunProcess(ours, text, 10);
  state.counters["speller_check_s"] = bestOurs;
  state.counters["hunspell_th_s"] = bestTheirs;
  state.counters["times_faster"] = bestTheirs / bestOurs;
  state.counters["listed_ours"] = double(a.lines);
  state.counters["listed_hunspell"] = double(b.lines);
  state.counters["rss_kb_5MB"] = double(a.maxRssKb);
  state.counters["rss_kb_50MB"] = double(ten.maxRssKb);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(text)));
}
BENCHMARK(SpellerCheckAgainstHunspell)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
