// MatchText's throughput on 5 MB of real Thai text (bench_text.h), walked the
// way the spell-check pass walks a line (from each span's end onward, 250
// bytes at a time), with the dictionary of this build (Varnix.DCT, its child
// table built as the loader builds it), against libthai's word breaker on the
// same lines and swath (the Debian package, run as a process on the same
// text as a file) in the same run. The ratio counters are how many times
// faster the matcher is than each peer; the goal is 5 times the faster one.
#include <benchmark/benchmark.h>
#include <thai/thbrk.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_text.h"
#include "spell/dict_code.h"
#include "spell/dict_tree.h"
#include "spell/dictionary.h"
#include "spell/matcher.h"

namespace {

using namespace speller;
using Clock = std::chrono::steady_clock;

struct Corpus {
  std::vector<std::string> lines;  // TIS-620
  size_t bytes = 0;
  std::unique_ptr<Dictionary> dict = std::make_unique<Dictionary>();
};

const Corpus& GetCorpus() {
  static const Corpus corpus = [] {
    Corpus c;
    c.lines = bench::RealLines(bench::kFiveMB);
    for (const auto& l : c.lines) c.bytes += l.size() + 1;
    const std::string dictFrom = SPELLER_BUILD_DIR "/Varnix.DCT";
    std::ifstream in(dictFrom, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    if (file.size() < kDictIndexBytes) {
      std::fprintf(stderr, "no dictionary at %s: build the target varnix_dictionary\n", dictFrom.c_str());
      std::exit(1);
    }
    DecodeDictIndex(reinterpret_cast<const uint8_t*>(file.data()), *c.dict);
    for (size_t i = kDictIndexBytes; i < file.size() && i - kDictIndexBytes < kDictTrieSize; ++i)
      c.dict->trie[i - kDictIndexBytes] = static_cast<uint8_t>(file[i]);
    BuildChildTable(*c.dict);
    std::string from;
    bench::SourceLines(&from);
    std::fprintf(stderr, "text: %s (%zu lines, %.2f MB)\ndictionary: %s, child table %zu bytes for %zu list nodes\n",
                 from.c_str(), c.lines.size(), double(c.bytes) / 1e6, dictFrom.c_str(), c.dict->children.bytes(),
                 c.dict->children.listNodes());
    return c;
  }();
  return corpus;
}

// One line as the pass walks it; returns the spans found (each skipped).
int CheckLine(const Dictionary& d, const std::string& line) {
  const auto* text = reinterpret_cast<const uint8_t*>(line.data());
  std::array<uint8_t, kCheckBufferSize> buffer;
  size_t at = 0;
  int spans = 0;
  while (at < line.size()) {
    const int whole = ToDictCode(buffer, std::span(text + at, line.size() - at));
    const uint16_t r = MatchText(d, buffer.data());
    if (r == 0) {
      if (whole) break;
      at += kCheckTextMax;
      continue;
    }
    if (!whole && SpanStart(r) != 0) {
      at += SpanStart(r);  // look again with the rest of the line in view
      continue;
    }
    at += SpanStart(r) + SpanLength(r);
    ++spans;
  }
  return spans;
}

int MatchAll(const Corpus& c) {
  int spans = 0;
  for (const auto& line : c.lines) spans += CheckLine(*c.dict, line);
  return spans;
}

int BreakAll(const Corpus& c, ThBrk* brk, std::vector<int>& pos) {
  int breaks = 0;
  for (const auto& line : c.lines) {
    if (pos.size() < line.size() + 1) pos.resize(line.size() + 1);
    breaks += th_brk_find_breaks(brk, reinterpret_cast<const thchar_t*>(line.c_str()), pos.data(), pos.size());
  }
  return breaks;
}

std::string Joined(const Corpus& c) {
  std::string s;
  for (const auto& l : c.lines) s += l + "\n";
  return s;
}

void BM_MatchText(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  for (auto _ : state) benchmark::DoNotOptimize(MatchAll(c));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_MatchText)->Unit(benchmark::kMillisecond);

// The matcher with its tree searched in place, as before the child table.
void BM_MatchTextInPlace(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  const Dictionary plain = *c.dict;  // a copy has no child table
  for (auto _ : state) {
    int spans = 0;
    for (const auto& line : c.lines) spans += CheckLine(plain, line);
    benchmark::DoNotOptimize(spans);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_MatchTextInPlace)->Unit(benchmark::kMillisecond);

void BM_LibThaiBreaker(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  ThBrk* brk = th_brk_new(nullptr);
  std::vector<int> pos;
  for (auto _ : state) benchmark::DoNotOptimize(BreakAll(c, brk, pos));
  th_brk_delete(brk);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_LibThaiBreaker)->Unit(benchmark::kMillisecond);

// All three on the same text in turn: MB/s of each and how many times faster
// the matcher is. swath runs as a process on the text as a file; its start
// (loading its dictionary, measured on an empty input) is reported apart,
// and swath_net_MB/s leaves it out.
void BM_MatcherOverPeers(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  const bench::ScratchFile text(Joined(c), ".tis");
  ThBrk* brk = th_brk_new(nullptr);
  std::vector<int> pos;
  double matchSeconds = 0, breakSeconds = 0, swathSeconds = 0;
  const double swathStart = bench::BestProcessSeconds("swath < /dev/null > /dev/null");
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(MatchAll(c));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(BreakAll(c, brk, pos));
    const auto t2 = Clock::now();
    matchSeconds += std::chrono::duration<double>(t1 - t0).count();
    breakSeconds += std::chrono::duration<double>(t2 - t1).count();
    const double swath = bench::ProcessSeconds("swath < " + text.path + " > /dev/null");
    if (swath < 0) {
      state.SkipWithError("swath did not run (scripts/setup.sh installs it)");
      break;
    }
    swathSeconds += swath;
  }
  th_brk_delete(brk);
  const double n = static_cast<double>(state.iterations());
  const double mb = static_cast<double>(c.bytes) / 1e6;
  state.counters["matcher_MB/s"] = mb * n / matchSeconds;
  state.counters["libthai_MB/s"] = mb * n / breakSeconds;
  state.counters["swath_MB/s"] = mb * n / swathSeconds;
  state.counters["swath_net_MB/s"] = mb * n / (swathSeconds - n * swathStart);
  state.counters["over_libthai"] = breakSeconds / matchSeconds;
  state.counters["over_swath"] = swathSeconds / matchSeconds;
  state.counters["over_swath_net"] = (swathSeconds - n * swathStart) / matchSeconds;
  state.counters["over_faster_peer"] = std::min(breakSeconds, swathSeconds - n * swathStart) / matchSeconds;
}
BENCHMARK(BM_MatcherOverPeers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
