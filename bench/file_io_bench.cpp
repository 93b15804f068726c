// Reading and saving (F2) a document of 5 MB of real text (bench_text.h,
// lines of their own lengths with CR LF) through the 5120-byte FileBuffer
// and the DOS model: MB/s of each, the far-heap bytes the read document
// holds, the process's peak resident memory, and the reader against `cat`
// of the same file to /dev/null, run as a process in the same run (the goal:
// at least a quarter of cat's throughput).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_process.h"
#include "bench_text.h"
#include "display/display.h"
#include "files/document_name.h"
#include "files/text_file.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace speller {
namespace {

// A scratch folder as drive C: holding DOC.TXT.
struct Run {
  Run() : folder(MakeFolder()), config(Config(folder)), machine(config, clock), p(machine.pc(), Build::Vga) {
    machine.dos().SetEcho(false);
    p.display.EnterGraphicsMode();
    p.display.FillWindowRowTable();
    p.files.fileBuffer = std::make_unique<uint8_t[]>(kFileBufferSize);
    text = bench::AsFile(bench::RealLines(bench::kFiveMB));
    std::ofstream(folder + "/DOC.TXT", std::ios::binary) << text;
    char name[] = "C:\\DOC.TXT";
    SetDocumentName(p.editor, p.pc.dos(), name);
  }
  ~Run() {
    FreeDocument(p.editor, p.pc.heap());
    std::filesystem::remove_all(folder);
  }
  static std::string MakeFolder() {
    char tmpl[] = "/tmp/file_io_bench_XXXXXX";
    return mkdtemp(tmpl) ? tmpl : "/tmp";
  }
  static MachineConfig Config(const std::string& folder) {
    MachineConfig c;
    c.drives.folders = {};
    c.drives.folders[2] = folder;
    return c;
  }
  int Read() {
    const int h = machine.dos().Open("C:\\DOC.TXT", Dos::Access::Read);
    const int r = ReadDocument(p.console, p.files, h);
    machine.dos().Close(h);
    return r;
  }

  std::string folder;
  MachineConfig config;
  VirtualClock clock;
  Machine machine;
  Program p;
  std::string text;
};

double PeakResidentMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_ReadDocument(benchmark::State& state) {
  Run run;
  for (auto _ : state) {
    if (run.Read() != 1) state.SkipWithError("the read failed");
    state.PauseTiming();
    FreeDocument(run.p.editor, run.p.pc.heap());
    state.ResumeTiming();
  }
  if (run.Read() != 1) state.SkipWithError("the read failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.text.size()));
  state.counters["heap_MB"] = double(run.machine.heap().used()) / (1 << 20);
  state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

// The reader and cat on the same file in turn; the ratio is the reader's
// throughput over cat's (cat timed as a whole process).
void BM_ReadDocumentOverCat(benchmark::State& state) {
  Run run;
  const std::string cat = "cat " + run.folder + "/DOC.TXT > /dev/null";
  double readSeconds = 0, catSeconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (run.Read() != 1) state.SkipWithError("the read failed");
    readSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    FreeDocument(run.p.editor, run.p.pc.heap());
    catSeconds += bench::BestProcessSeconds(cat, 1);
  }
  const double mb = double(run.text.size()) * double(state.iterations()) / 1e6;
  state.counters["reader_MB/s"] = mb / readSeconds;
  state.counters["cat_MB/s"] = mb / catSeconds;
  state.counters["of_cat"] = catSeconds / readSeconds;
}
BENCHMARK(BM_ReadDocumentOverCat)->Unit(benchmark::kMillisecond)->Iterations(20);

// F2: the save box, the writing box, the temporary file written through the
// buffer, committed to disk and put in place of DOC.TVK.
void BM_SaveDocument(benchmark::State& state) {
  Run run;
  if (run.Read() != 1) state.SkipWithError("the read failed");
  for (auto _ : state) {
    if (SaveDocument(run.p.console, run.p.files) != 1) state.SkipWithError("the save failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(run.text.size()));
  state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace speller
