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

#include "bench_text.h"

extern char** environ;

namespace {

std::string TextPath() {
  if (const char* p = std::getenv("SPELLER_CHECK_BENCH_TEXT"); p && *p) return p;
  const std::string path = std::string(SPELLER_BUILD_DIR) + "/bench-text-utf8.txt";
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : speller::bench::RealLines(5u << 20)) out << speller::bench::Utf8(line) << '\n';
  return path;
}

struct Ran {
  double seconds = 0;
  long maxRssKb = 0;
  long lines = 0;  // lines written
  bool ok = false;
};

// Runs argv with the file on standard input (repeated `copies` times through
// a pipe when more than one) and its output counted in a pipe.
Ran RunProcess(std::vector<std::string> argv, const std::string& input, int copies = 1) {
  Ran r;
  int out[2], in[2] = {-1, -1};
  if (pipe(out) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (copies == 1) {
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  } else {
    if (pipe(in) != 0) return r;
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
  }
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return r;
  }
  if (copies > 1) {
    close(in[0]);
    // A writer feeds the copies while the output is read here.
    if (fork() == 0) {
      close(out[0]);
      std::vector<char> block(1 << 16);
      for (int c = 0; c < copies; ++c) {
        const int fd = open(input.c_str(), O_RDONLY);
        for (ssize_t n; (n = read(fd, block.data(), block.size())) > 0;)
          if (write(in[1], block.data(), size_t(n)) != n) _exit(1);
        close(fd);
      }
      _exit(0);
    }
    close(in[1]);
  }
  char buffer[1 << 16];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) r.lines += std::count(buffer, buffer + n, '\n');
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (copies > 1) wait(nullptr);
  r.maxRssKb = usage.ru_maxrss;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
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
