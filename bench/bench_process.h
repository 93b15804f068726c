// Peers run as whole processes, timed from start to end as a shell gives
// them, for the ratios the benchmarks report.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace speller::bench {

// Seconds the command takes (through /bin/sh), or a negative number when it
// cannot be run or fails.
inline double ProcessSeconds(const std::string& command) {
  const auto t0 = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const auto t1 = std::chrono::steady_clock::now();
  if (status != 0) return -1;
  return std::chrono::duration<double>(t1 - t0).count();
}

// The fastest of n runs: the peers get the benefit of warm caches too.
inline double BestProcessSeconds(const std::string& command, int n = 3) {
  double best = -1;
  for (int i = 0; i < n; ++i) {
    const double s = ProcessSeconds(command);
    if (s < 0) return s;
    if (best < 0 || s < best) best = s;
  }
  return best;
}

// A scratch file holding bytes; removed with the object.
struct ScratchFile {
  explicit ScratchFile(const std::string& bytes, const char* suffix = ".txt") {
    char name[] = "/tmp/speller_bench_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path = std::string(name) + suffix;
    std::rename(name, path.c_str());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  ~ScratchFile() { std::remove(path.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  std::string path;
};

// A process run: its time, peak memory, the lines it wrote.
struct Ran {
  double seconds = 0;
  long maxRssKb = 0;
  long lines = 0;  // lines written
  bool ok = false;
};

// Runs argv with the file on standard input (repeated `copies` times through
// a pipe when more than one) and its output counted in a pipe.
inline Ran RunProcess(std::vector<std::string> argv, const std::string& input, int copies = 1) {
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

}  // namespace speller::bench
