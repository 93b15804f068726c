// The cost of one stop's suggestions (Checker::Suggest, as speller-check's
// -a, --suggest and --json ask it), the Thai stops of real text with one
// typo a line: with the engine (the default) and with the editor's rules
// (--as-editor), each with no personal dictionary, with 100,000 personal
// words and with one personal word of a megabyte. The counters give the
// median and the worst time of a word, in the thread's processor time (the
// machine is shared, so a word's wall time also holds the waits of other
// work); the goal is at most 1 ms and 10 ms, whatever PERSDICT holds.
//
// The text: the benchmarks' real text (bench_text.h), each line given one
// single-letter typo of each kind in turn (spell/typos.h, a fixed seed);
// and the Thai of the same lines alone, five hundred to a line (one run of
// some 40,000 characters, as text without spaces has it), where a stop's
// suggestions must cost no more; and speller-check --suggest on one such
// run of 200,000 characters.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_text.h"
#include "check/checker.h"
#include "check/line_source.h"
#include "check/speller_check.h"
#include "check/text_codes.h"
#include "engine/thai_text.h"
#include "spell/typos.h"

namespace {

using namespace speller;

constexpr size_t kStops = 400;

// A scratch folder of its own for the personal dictionaries.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string f = (std::filesystem::temp_directory_path() / "suggest-bench-XXXXXX").string();
    if (!mkdtemp(f.data())) std::exit(1);
    std::atexit([] { std::filesystem::remove_all(Folder()); });
    return f;
  }();
  return folder;
}

// Random Thai letters and vowels, TIS-620, in words of 3 to 12 bytes.
std::string RandomThai(std::mt19937& rng, size_t bytes) {
  std::string w;
  while (w.size() < bytes) {
    w += char(0xA1 + rng() % 46);  // a consonant
    if (rng() % 2) w += char(0xD0 + rng() % 10);  // a vowel after it
  }
  w.resize(bytes);
  return w;
}

// PERSDICT: "none", "100k" words, or "1mb" (one word of a megabyte).
std::string Persdict(const std::string& kind) {
  const std::string path = Folder() + "/PERSDICT-" + kind;
  std::ofstream out(path, std::ios::binary);
  std::mt19937 rng(7);
  if (kind == "100k")
    for (int i = 0; i < 100000; ++i) out << RandomThai(rng, 3 + rng() % 10) << "\r\n";
  if (kind == "1mb") out << RandomThai(rng, size_t(1) << 20) << "\r\n";
  return path;
}

// The lines with their typos (TIS-620).
const std::vector<std::string>& TypedLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    std::mt19937 rng(20240);
    int kind = 0;
    for (const std::string& line : bench::SourceLines()) {
      const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
      const auto typo = MakeTypo(rng, bytes, TypoKind(kind++ % kTypoKinds));
      if (typo) out.emplace_back(typo->line.begin(), typo->line.end());
    }
    return out;
  }();
  return lines;
}

// The lines of the check, UTF-8: the typed lines, or five hundred of them to a
// line with nothing but their Thai letters and marks (one run).
const std::vector<CheckLine>& TypoLines(bool joined) {
  static const auto make = [](bool join) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < TypedLines().size(); i += join ? 500 : 1) {
      std::string t;
      for (size_t k = i; k < std::min(TypedLines().size(), i + (join ? 500 : 1)); ++k) t += TypedLines()[k];
      if (join) std::erase_if(t, [](char c) { return !IsThaiWordByte(uint8_t(c)); });
      texts.push_back(std::move(t));
    }
    std::vector<CheckLine> out(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) DecodeLine(TisToCode(texts[i], TextCode::Utf8), TextCode::Utf8, out[i]);
    return out;
  };
  static const std::vector<CheckLine> lines = make(false), long_ = make(true);
  return joined ? long_ : lines;
}

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Suggestions(benchmark::State& state, bool asEditor, const std::string& persdict, bool longLines = false) {
  Checker checker;
  CheckerSetup setup;
  setup.dictionary = asEditor ? std::string(SPELLER_BUILD_DIR) + "/Varnix.DCT" : "th";
  setup.asEditor = asEditor;
  setup.words = std::string(SPELLER_BUILD_DIR) + "/Varnix-full.dict";
  setup.personal = Persdict(persdict);
  setup.english = "off";
  std::string error, warning;
  if (!checker.Open(setup, &error, &warning)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The Thai stops, at most kStops of them.
  std::vector<std::pair<const CheckLine*, CheckStop>> stops;
  std::vector<CheckStop> found;
  for (const CheckLine& line : TypoLines(longLines)) {
    checker.FindStops(line, found);
    for (const CheckStop& s : found)
      if (s.kind != StopKind::English && stops.size() < kStops) stops.push_back({&line, s});
  }
  std::vector<double> ms;
  size_t given = 0, widest = 0;
  for (auto _ : state) {
    ms.clear();
    given = 0;
    for (const auto& [line, stop] : stops) {
      const double start = ThreadMs();
      const std::vector<Replacement> r = checker.Suggest(*line, stop, 10);
      ms.push_back(ThreadMs() - start);
      given += r.empty() ? 0 : 1;
      for (const Replacement& x : r) widest = std::max(widest, x.to - x.from);
      benchmark::DoNotOptimize(r.data());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["words"] = double(ms.size());
  state.counters["with_suggestions"] = double(given);
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.empty() ? 0 : ms.back();
  state.counters["widest_replaced"] = double(widest);  // characters a replacement replaces
}

// speller-check --suggest in the process on one line of the long lines'
// text (its first 200,000 characters): the whole report's time a stop.
void BM_SuggestReportLongLine(benchmark::State& state) {
  const std::string path = Folder() + "/long-line.txt";
  {
    std::string text;
    for (const std::string& t : TypedLines()) text += t;
    std::erase_if(text, [](char c) { return !IsThaiWordByte(uint8_t(c)); });
    text.resize(std::min<size_t>(text.size(), 200000));
    std::ofstream(path, std::ios::binary) << TisToCode(text, TextCode::Utf8) << '\n';
  }
  const std::vector<std::string> args = {"--suggest", "--english", "off", "-p", Persdict("none"),
                                         "--words", std::string(SPELLER_BUILD_DIR) + "/Varnix-full.dict", path};
  size_t stops = 0;
  double ms = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    RunSpellerCheck(args, -1, out, err);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    stops = 0;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) stops += c == '\n';
    std::fclose(out);
    std::fclose(err);
  }
  state.counters["stops"] = double(stops);
  state.counters["ms_a_stop"] = stops ? ms / double(stops) : 0;  // wall time: the report works on threads
}

void BM_SuggestEngine(benchmark::State& state, std::string persdict) { Suggestions(state, false, persdict); }
void BM_SuggestEngineLongLines(benchmark::State& state) { Suggestions(state, false, "none", true); }
void BM_SuggestAsEditor(benchmark::State& state, std::string persdict) { Suggestions(state, true, persdict); }
BENCHMARK_CAPTURE(BM_SuggestEngine, no_persdict, std::string("none"))->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SuggestEngine, persdict_100k_words, std::string("100k"))->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SuggestEngine, persdict_1mb_word, std::string("1mb"))->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuggestEngineLongLines)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuggestReportLongLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SuggestAsEditor, no_persdict, std::string("none"))->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SuggestAsEditor, persdict_100k_words, std::string("100k"))->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SuggestAsEditor, persdict_1mb_word, std::string("1mb"))->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
