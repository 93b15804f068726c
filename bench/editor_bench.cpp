// The editor's background work: one full deferred redraw of a window of
// Thai text, and how long a key typed during it waits before the redraw
// gives way (in card writes and in time from the key's arrival to the
// redraw's return). The wait should stay within one row's writes wherever in
// the window the key comes. Every row is drawn (what the display knows it
// shows is not used), as after a scroll, when every row changes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "platform/machine.h"
#include "console/window_redraw.h"
#include "display/display.h"
#include "display/display.h"
#include "shell/idle_work.h"
#include "console/keyboard_input.h"
#include "shell/program.h"
#include "text/line_record.h"

namespace speller {
namespace {

// Types one key at the given keyboard poll of a redraw and notes when.
class KeyAtPoll final : public HostHooks {
 public:
  explicit KeyAtPoll(Machine& m) : machine_(m) {}
  void KeyboardPolled(bool) override {
    if (++polls != arrivalPoll) return;
    machine_.panel().TypeKey({'a', 0x1E});
    writesAtArrival = machine_.vga().writes();
    timeOfArrival = std::chrono::steady_clock::now();
  }
  int polls = 0;
  int arrivalPoll = 0;  // 0: no key
  uint64_t writesAtArrival = 0;
  std::chrono::steady_clock::time_point timeOfArrival;

 private:
  Machine& machine_;
};

// A VGA editor showing a document of 40 lines of 75 Thai cells with marks
// (ก ี ่ and plain consonants), the cursor on the top row.
struct Window {
  Window() : machine(config, clock), p(machine.pc(), Build::Vga), host(machine) {
    p.display.shown.enabled = false;
    p.display.EnterGraphicsMode();
    p.display.FillWindowRowTable();
    SelectKeyboardServices(p.console);
    machine.panel().SetHooks(&host);
    LineRecord* prev = nullptr;
    for (int i = 0; i < 40; ++i) {
      LineRecord* l = NewLineRecord(p.pc.heap(), 100);
      int k = 0;
      for (int cell = 0; cell < 75; ++cell) {
        l->text[k++] = uint8_t(0xA1 + (i + cell) % 40);
        if (cell % 3 == 0) l->text[k++] = 0xD5;
        if (cell % 5 == 0) l->text[k++] = 0xE8;
      }
      l->prev = prev;
      if (prev) prev->next = l;
      else first = l;
      prev = l;
    }
    p.editor.topLine = p.editor.currentLine = first;
  }
  ~Window() {
    machine.panel().SetHooks(nullptr);
    // The document's lines go with the Program.
  }
  // Drops the key the last redraw left waiting.
  void DropKeys() {
    ClearKeyQueue(p.console);
    FlushKeyboard(p.console);
  }
  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  Program p;
  KeyAtPoll host;
  LineRecord* first = nullptr;
};

void BM_DeferredRedrawFull(benchmark::State& state) {
  Window w;
  uint64_t writes = 0;
  for (auto _ : state) {
    const uint64_t before = w.machine.vga().writes();
    RedrawWindowDeferred(w.p.console);
    writes += w.machine.vga().writes() - before;
  }
  const double redraws = double(state.iterations());
  state.counters["cardWrites"] = double(writes) / redraws;
  // Rows 2..21: the current line's row is left to its commands.
  state.counters["cardWritesPerRow"] = double(writes) / redraws / 20;
}
BENCHMARK(BM_DeferredRedrawFull)->Unit(benchmark::kMicrosecond);

// The key arrives at the poll before row range(0); the redraw must return
// after at most the row under way.
void BM_KeyDuringDeferredRedraw(benchmark::State& state) {
  Window w;
  const int row = int(state.range(0));
  uint64_t waitedWrites = 0;
  double waitedNs = 0;
  for (auto _ : state) {
    w.host.polls = 0;
    w.host.arrivalPoll = row;
    RedrawWindowDeferred(w.p.console);
    const auto end = std::chrono::steady_clock::now();
    waitedWrites += w.machine.vga().writes() - w.host.writesAtArrival;
    waitedNs += double(std::chrono::duration_cast<std::chrono::nanoseconds>(end - w.host.timeOfArrival).count());
    state.PauseTiming();
    w.host.arrivalPoll = 0;
    w.DropKeys();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["cardWritesAfterKey"] = double(waitedWrites) / n;
  state.counters["nsAfterKey"] = waitedNs / n;
}
BENCHMARK(BM_KeyDuringDeferredRedraw)->Arg(1)->Arg(2)->Arg(11)->Arg(21)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace speller
