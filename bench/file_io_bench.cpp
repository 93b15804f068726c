// Reading and saving a 5 MB document through the 5120-byte FileBuffer: MB/s
// of each, the far-heap bytes the read document holds, and the process's
// peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "files/document_name.h"
#include "display/display.h"
#include "display/display.h"
#include "files/text_file.h"
#include "shell/program.h"

namespace speller {
namespace {

constexpr size_t kDocumentBytes = 5u << 20;

// A scratch folder as drive C: holding DOC.TXT, 5 MB of Thai and English
// lines of 60 to 90 bytes with both kinds of line end.
struct Run {
  Run() : folder(MakeFolder()), config(Config(folder)), machine(config, clock), p(machine.pc(), Build::Vga) {
    machine.dos().SetEcho(false);
    p.display.EnterGraphicsMode();
    p.display.FillWindowRowTable();
    p.files.fileBuffer = std::make_unique<uint8_t[]>(kFileBufferSize);
    std::string text;
    const std::string thai = "\xB5\xC5\xD2\xB4\xE0\xAA\xE9\xD2\xC3\xD4\xC1\xA4\xC5\xCD\xA7 ";  // ตลาดเช้าริมคลอง
    for (int i = 0; text.size() < kDocumentBytes; ++i) {
      for (int k = 0; k < 3 + i % 3; ++k) text += thai;
      text += "market " + std::to_string(i);
      text += i % 7 == 0 ? "\x8d\n" : "\r\n";
    }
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
    FreeDocument(p.editor, p.pc.heap());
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
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDocumentBytes));
  state.counters["heap_MB"] = double(run.machine.heap().used()) / (1 << 20);
  state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

void BM_SaveDocument(benchmark::State& state) {
  Run run;
  if (run.Read() != 1) state.SkipWithError("the read failed");
  for (auto _ : state) {
    if (SaveDocument(run.p.console, run.p.files) != 1) state.SkipWithError("the save failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDocumentBytes));
  state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace speller
