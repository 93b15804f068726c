// The checker's engine: how fast it checks and suggests, and what a whole
// check costs beside libthai's breaker.
//
// EngineFindStops: the engine's stops of every line of 5 MB of the
// benchmarks' real text (bench_text.h), in this process, one thread.
// EngineSuggest: the suggestions of each stop of that text, one list at a
// time: the median and the worst (the goal: 1 ms and 10 ms).
// SpellerCheckAgainstLibthai: speller-check (the engine, the English words
// through Hunspell) on the 5 MB file, and libthai's breaker only segmenting
// the same file (bench/peers/libthai_segment.cpp), each a whole process,
// best of the runs; the ratio (the goal: 5 times faster) and speller-check's
// peak memory (the goal: 64 MB at most).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_text.h"
#include "engine/engine.h"
#include "engine/word_list.h"

namespace {

using speller::bench::Ran;
using speller::bench::RunProcess;

const speller::WordList& Words() {
  static const speller::WordList list = [] {
    speller::WordList l;
    std::string error;
    l.Map(std::string(SPELLER_BUILD_DIR) + "/" + speller::kEngineDictionaryFileName, &error);
    return l;
  }();
  return list;
}

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = speller::bench::RealLines(5u << 20);
  return lines;
}

std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

void EngineFindStops(benchmark::State& state) {
  if (Words().empty()) return state.SkipWithError("no Varnix-full.dict in the build folder");
  const speller::Engine engine(Words());
  std::vector<speller::EngineStop> stops;
  size_t bytes = 0, found = 0;
  for (auto _ : state) {
    for (const std::string& l : Lines()) {
      engine.FindStops(Bytes(l), stops);
      found += stops.size();
      bytes += l.size();
    }
  }
  state.SetBytesProcessed(int64_t(bytes));
  state.counters["stops"] = double(found) / double(state.iterations());
}
BENCHMARK(EngineFindStops)->Unit(benchmark::kMillisecond)->Iterations(3);

void EngineSuggest(benchmark::State& state) {
  if (Words().empty()) return state.SkipWithError("no Varnix-full.dict in the build folder");
  const speller::Engine engine(Words());
  std::vector<double> micros;
  std::vector<speller::EngineStop> stops;
  for (auto _ : state) {
    micros.clear();
    // The stops of the text's distinct lines (it repeats its sources).
    for (size_t i = 0; i < Lines().size() && micros.size() < 2000; ++i) {
      const std::string& l = Lines()[i];
      engine.FindStops(Bytes(l), stops);
      for (const auto& s : stops) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engine.Suggest(Bytes(l), s, 10));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      }
    }
  }
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return state.SkipWithError("no stops");
  state.counters["lists"] = double(micros.size());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["worst_us"] = micros.back();
}
BENCHMARK(EngineSuggest)->Unit(benchmark::kMillisecond)->Iterations(1);

void SpellerCheckAgainstLibthai(benchmark::State& state) {
  const std::string text = std::string(SPELLER_BUILD_DIR) + "/bench-text-tis620.txt";
  {
    std::ofstream out(text, std::ios::binary);
    for (const std::string& l : Lines()) out << l << '\n';
  }
  const std::string scratch = std::string(SPELLER_BUILD_DIR) + "/bench-persdict";
  const std::vector<std::string> ours = {std::string(SPELLER_BUILD_DIR) + "/speller-check", "-p", scratch,
                                         "--english", "/usr/share/hunspell/en_US", text};
  const std::vector<std::string> theirs = {std::string(SPELLER_BUILD_DIR) + "/peer_libthai_segment", text};
  double bestOurs = 1e9, bestTheirs = 1e9;
  Ran a, b;
  for (auto _ : state) {
    a = RunProcess(ours, "/dev/null");
    b = RunProcess(theirs, "/dev/null");
    if (a.seconds <= 0 || !b.ok) return state.SkipWithError("a process failed");
    bestOurs = std::min(bestOurs, a.seconds);
    bestTheirs = std::min(bestTheirs, b.seconds);
    state.SetIterationTime(a.seconds);
  }
  std::filesystem::remove(scratch);
  state.counters["speller_check_s"] = bestOurs;
  state.counters["libthai_segment_s"] = bestTheirs;
  state.counters["times_faster"] = bestTheirs / bestOurs;
  state.counters["rss_kb"] = double(a.maxRssKb);
  state.counters["stops"] = double(a.lines);
}
BENCHMARK(SpellerCheckAgainstLibthai)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
