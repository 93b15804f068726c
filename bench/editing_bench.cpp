// A typed key on its whole path: the keystroke in the BIOS buffer, the key
// loop's poll that takes it through the Thai layout, HandleKey (the line
// changed and redrawn, the status row's numbers), and the idle work that
// follows until the loop has nothing left to do (the other window rows and
// the line number). On the VGA editor with the built font, on a document of
// 10 lines and one of 150,000 lines of real text (bench_text.h), the cursor
// in the middle of a line near the end of the document. The keys alternate
// a Thai letter (ก, the key d) and Backspace, so the line keeps its length.
// The goal: under 1/1000 of a 60 Hz frame (16.7 us) a key, the same on both
// documents.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "bench_document.h"
#include "bench_text.h"
#include "console/keyboard_input.h"
#include "console/window_redraw.h"
#include "platform/machine.h"
#include "shell/idle_work.h"
#include "shell/key_dispatch.h"
#include "shell/program.h"
#include "shell/status_row.h"
#include "text/cursor_movement.h"
#include "text/line_record.h"

namespace speller {
namespace {

struct Editor {
  explicit Editor(int lines) : machine(config, clock), p(machine.pc(), Build::Vga) {
    std::ifstream in(SPELLER_BUILD_DIR "/Kelvaron.FON", std::ios::binary);
    in.read(reinterpret_cast<char*>(p.display.font.data()), std::streamsize(p.display.font.size()));
    SelectKeyboardServices(p.console);
    p.display.EnterGraphicsMode();
    p.display.PrerenderDialogs();
    const std::vector<std::string>& source = bench::SourceLines();
    LineRecord* prev = nullptr;
    LineRecord* target = nullptr;
    for (int i = 0; i < lines; ++i) {
      // The line with the cursor: the longest of the sample lines, so the
      // key moves a full row of cells.
      const std::string& text = i == lines - 5 ? Longest(source) : source[size_t(i) % source.size()];
      prev = bench::AppendLine(p.editor, p.pc.heap(), prev, text);
      if (i == lines - 5) target = prev;
    }
    // The cursor moved down to the fifth line from the end as a user gets
    // there, in the middle of the line, and the screen drawn.
    EditorState& e = p.editor;
    e.currentLine = e.topLine;
    DocumentStart(e);
    for (int i = 1; i < lines - 4; ++i) CursorDown(e);
    e.cursorColumn = int16_t(CountCells(*target) / 2);
    AdjustLeftColumn(e);
    SetInputLanguage(p.console, true);
    DrawEditorScreen(p);
    UntilIdle();
  }
  static const std::string& Longest(const std::vector<std::string>& lines) {
    const std::string* best = &lines[0];
    for (const std::string& l : lines)
      if (l.size() > best->size()) best = &l;
    return *best;
  }
  // The key loop of EditDocument until it would only poll.
  void UntilIdle() {
    for (;;) {
      if (PollKeyboard(p.console)) {
        NoteKeyHandled(p.console);
        HandleKey(p);
      } else if (RedrawOwed(p.console)) {
        IdleWork(p);
      } else {
        return;
      }
    }
  }
  void Type(KeyStroke k) {
    machine.panel().TypeKey(k);
    UntilIdle();
  }

  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  Program p;
};

void BM_TypedKeyWithIdleWork(benchmark::State& state) {
  Editor ed(int(state.range(0)));
  const uint64_t writes = ed.machine.vga().writes();
  for (auto _ : state) {
    ed.Type({'d', 0x20});  // ก
    ed.Type({8, 0x0E});    // Backspace
  }
  const double keys = 2.0 * double(state.iterations());
  state.SetItemsProcessed(int64_t(keys));
  // Seconds a key (shown with its SI prefix: 5u is 5 microseconds).
  state.counters["per_key"] = benchmark::Counter(keys, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["card_writes_per_key"] = double(ed.machine.vga().writes() - writes) / keys;
  state.counters["line"] = ed.p.editor.lineNumber;
}
BENCHMARK(BM_TypedKeyWithIdleWork)->Arg(10)->Arg(150000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace speller
