// The cost of one typed key: HandleKey of a printable byte with the redraw
// of the current line, in a one-line document and in a long one. The time
// per key must not grow with the number of lines.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/machine.h"
#include "display/display.h"
#include "display/display.h"
#include "shell/key_dispatch.h"
#include "console/keyboard_input.h"
#include "shell/program.h"
#include "text/line_record.h"

namespace speller {
namespace {

struct Run {
  explicit Run(int lines) : machine(config, clock), p(machine.pc(), Build::Vga) {
    p.display.EnterGraphicsMode();
    p.display.FillWindowRowTable();
    LineRecord* prev = nullptr;
    for (int i = 0; i < lines; ++i) {
      LineRecord* l = NewLineRecord(p.pc.heap(), 40);
      for (int k = 0; k < 40; ++k) l->text[k] = uint8_t(0xA1 + k % 40);
      l->prev = prev;
      if (prev) prev->next = l;
      else first = l;
      prev = l;
    }
    // The cursor in the middle of the document, at the start of its line.
    LineRecord* mid = first;
    for (int i = 0; i < lines / 2; ++i) mid = mid->next;
    p.editor.topLine = p.editor.currentLine = mid;
    p.editor.lineNumber = int16_t(lines / 2 + 1);
  }
  ~Run() {
    // The document's lines go with the Program.
  }
  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  Program p;
  LineRecord* first = nullptr;
};

// Types state.range(1) keys into a document of state.range(0) lines; a new
// run starts when the line nears its limit.
void BM_TypeKey(benchmark::State& state) {
  const int lines = int(state.range(0));
  const int keys = int(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>(lines);
    state.ResumeTiming();
    for (int i = 0; i < keys; ++i) {
      EnqueueKey(run->p.console, uint8_t('a' + i % 26));
      HandleKey(run->p);
    }
    benchmark::DoNotOptimize(run->p.editor.cursorColumn);
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * keys);
}

BENCHMARK(BM_TypeKey)->Args({1, 10000})->Args({10000, 10000})->Unit(benchmark::kMillisecond);

// One key at the start of a short line: the cost of the key and its redraw
// alone.
void BM_HandleKeyOnePrintable(benchmark::State& state) {
  Run run(int(state.range(0)));
  for (auto _ : state) {
    EnqueueKey(run.p.console, 'x');
    HandleKey(run.p);
    state.PauseTiming();
    // Take the byte out again so that the line stays the same length.
    run.p.editor.cursorColumn = 1;
    LineRecord& l = *run.p.editor.currentLine;
    for (int k = 0; k + 1 < l.capacity; ++k) l.text[k] = l.text[k + 1];
    state.ResumeTiming();
  }
}

BENCHMARK(BM_HandleKeyOnePrintable)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace speller
