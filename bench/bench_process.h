// Peers run as whole processes, timed from start to end as a shell gives
// them, for the ratios the benchmarks report.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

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

}  // namespace speller::bench
