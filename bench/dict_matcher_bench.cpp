// MatchText's throughput on real Thai text, walked the way the spell-check
// pass walks a line (from each span's end onward, 250 bytes at a time),
// against libthai's word breaker on the same lines in the same run.
//
// Text: $SPELLER_BENCH_TEXT (TIS-620, one line a line), else the Thai text
// the dictionary's word counting collected (build-dictdata/dictwork), else a
// text made of words of data/dict/words.txt. Dictionary: $SPELLER_BENCH_DICT,
// else Varnix.DCT of this build folder, else one built from the word list.
#include <benchmark/benchmark.h>
#include <thai/thbrk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "spell/dict_builder.h"
#include "spell/dict_code.h"
#include "spell/dictionary.h"
#include "spell/matcher.h"

namespace {

using namespace speller;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct Corpus {
  std::vector<std::string> lines;  // TIS-620
  size_t bytes = 0;
  std::unique_ptr<Dictionary> dict = std::make_unique<Dictionary>();
};

// About 3 MB of lines of 3 to 12 words, the more frequent words (higher in
// the list) chosen more often, a space between some.
std::vector<std::string> MadeUpText(const std::vector<std::string>& words) {
  std::vector<std::string> lines;
  std::mt19937 rng(1);
  std::geometric_distribution<size_t> pick(0.002);
  size_t bytes = 0;
  while (bytes < 3'000'000 && !words.empty()) {
    std::string line;
    for (int n = 3 + rng() % 10; n > 0; --n) {
      const std::string& w = words[pick(rng) % words.size()];
      if (w.empty()) continue;
      line += w;
      if (rng() % 4 == 0) line += ' ';
    }
    bytes += line.size() + 1;
    lines.push_back(line);
  }
  return lines;
}

const Corpus& GetCorpus() {
  static const Corpus corpus = [] {
    Corpus c;
    const std::string wordList = SPELLER_SOURCE_DIR "/data/dict/words.txt";
    std::string textFrom;
    std::vector<std::string> tried;
    if (const char* env = std::getenv("SPELLER_BENCH_TEXT")) tried.push_back(env);
    for (const auto& path : tried) {
      c.lines = ReadLines(path);
      if (!c.lines.empty()) {
        textFrom = path;
        break;
      }
    }
    if (c.lines.empty()) {
      // All the Thai text the word counting collected, a few MB.
      const std::string work = SPELLER_SOURCE_DIR "/build-dictdata/dictwork/";
      for (const char* name : {"count.tis", "tune.tis", "heldout.tis"}) {
        std::vector<std::string> more = ReadLines(work + name);
        if (more.empty()) continue;
        c.lines.insert(c.lines.end(), more.begin(), more.end());
        textFrom += (textFrom.empty() ? work : std::string(" + ")) + name;
      }
    }
    if (c.lines.empty()) {
      c.lines = MadeUpText(ReadLines(wordList));
      textFrom = "words of " + wordList + " strung together";
    }
    for (const auto& l : c.lines) c.bytes += l.size() + 1;

    std::string dictFrom = std::getenv("SPELLER_BENCH_DICT") ? std::getenv("SPELLER_BENCH_DICT")
                                                              : SPELLER_BUILD_DIR "/Varnix.DCT";
    std::string file = ReadFile(dictFrom);
    if (file.size() < kDictIndexBytes) {
      const BuildResult r = BuildDictionary(ReadLines(wordList), {.fill = true});
      const auto bytes = DictionaryFileBytes(r);
      file.assign(bytes.begin(), bytes.end());
      dictFrom = "built here from " + wordList;
    }
    DecodeDictIndex(reinterpret_cast<const uint8_t*>(file.data()), *c.dict);
    for (size_t i = kDictIndexBytes; i < file.size() && i - kDictIndexBytes < kDictTrieSize; ++i) {
      c.dict->trie[i - kDictIndexBytes] = static_cast<uint8_t>(file[i]);
    }
    std::fprintf(stderr, "text: %s (%zu lines, %.2f MB)\ndictionary: %s\n", textFrom.c_str(),
                 c.lines.size(), c.bytes / 1e6, dictFrom.c_str());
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
    breaks += th_brk_find_breaks(brk, reinterpret_cast<const thchar_t*>(line.c_str()), pos.data(),
                                 pos.size());
  }
  return breaks;
}

void BM_MatchText(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  for (auto _ : state) benchmark::DoNotOptimize(MatchAll(c));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_MatchText)->Unit(benchmark::kMillisecond);

void BM_LibThaiBreaker(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  ThBrk* brk = th_brk_new(nullptr);
  std::vector<int> pos;
  for (auto _ : state) benchmark::DoNotOptimize(BreakAll(c, brk, pos));
  th_brk_delete(brk);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}
BENCHMARK(BM_LibThaiBreaker)->Unit(benchmark::kMillisecond);

// Both on the same text in turn; MB/s of each and how many times faster
// the matcher is.
void BM_MatcherOverLibThai(benchmark::State& state) {
  const Corpus& c = GetCorpus();
  ThBrk* brk = th_brk_new(nullptr);
  std::vector<int> pos;
  double matchSeconds = 0, breakSeconds = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(MatchAll(c));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(BreakAll(c, brk, pos));
    const auto t2 = Clock::now();
    matchSeconds += std::chrono::duration<double>(t1 - t0).count();
    breakSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  th_brk_delete(brk);
  const double mb = static_cast<double>(c.bytes) * static_cast<double>(state.iterations()) / 1e6;
  state.counters["matcher_MB/s"] = mb / matchSeconds;
  state.counters["libthai_MB/s"] = mb / breakSeconds;
  state.counters["ratio"] = breakSeconds / matchSeconds;
}
BENCHMARK(BM_MatcherOverLibThai)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
