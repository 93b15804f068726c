// Drawing the editing window: time for a full window of Thai text and for one
// row, and the card writes per byte of a cell line (the latches carry the
// background, so a cell line should cost one write). The rows are drawn
// every time they are asked for (what the display knows it shows is not
// used): this is the cost of drawing them, which a key pays for the rows
// that change.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "display/display.h"
#include "display/display.h"
#include "shell/program.h"

namespace speller {
namespace {

// A Thai line of 80 cells with upper and lower marks, as TIS-620.
std::vector<uint8_t> ThaiLine(int seed) {
  static const uint8_t cells[][3] = {
      {0xA1, 0xD5, 0xE8}, {0xA2, 0xE9, 0}, {0xA4, 0xD8, 0}, {0xB9, 0, 0}, {0xC1, 0xD4, 0xEA},
      {0xE0, 0, 0},       {0xB5, 0xD9, 0}, {0xD2, 0, 0},    {0xCA, 0xD1, 0}, {0x20, 0, 0},
  };
  std::vector<uint8_t> text;
  for (int i = 0; i < 80; ++i)
    for (uint8_t b : cells[(i * 7 + seed) % 10])
      if (b) text.push_back(b);
  text.push_back(0);
  return text;
}

struct Window {
  VirtualClock clock;
  MachineConfig config;
  Machine machine{config, clock};
  Program p{machine.pc(), Build::Vga};
  std::vector<std::unique_ptr<LineRecord>> lines;

  Window() {
    std::ifstream in(std::string(SPELLER_BUILD_DIR) + "/Kelvaron.FON", std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(p.display.font.data()), std::streamsize(p.display.font.size())))
      for (size_t i = 0; i < p.display.font.size(); ++i) p.display.font[i] = uint8_t(i * 37);
    p.display.shown.enabled = false;
    p.display.EnterGraphicsMode();
    p.display.PrerenderDialogs();
    p.display.SetTextColour(15);
    p.display.settings.textBackground = 1;
    for (int row = 1; row <= p.profile.windowRows; ++row) {
      const std::vector<uint8_t> text = ThaiLine(row);
      auto line = std::make_unique<LineRecord>();
      line->capacity = uint16_t(text.size());
      line->text = std::make_unique<uint8_t[]>(text.size());
      std::copy(text.begin(), text.end(), line->text.get());
      lines.push_back(std::move(line));
    }
  }
  void DrawRow(int row) { p.display.DrawDocumentLine(lines[size_t(row - 1)].get(), int16_t(row), p.editor.leftColumn); }
  // Byte lines a row covers: the cells and the marker column, 20 lines each.
  double RowBytes() const { return double(p.profile.markerColumn - p.profile.firstTextColumn + 1) * 20; }
};

void BM_DrawWindow(benchmark::State& state) {
  Window w;
  const uint64_t before = w.machine.vga().writes();
  for (auto _ : state)
    for (int row = 1; row <= w.p.profile.windowRows; ++row) w.DrawRow(row);
  const double windows = double(state.iterations());
  state.counters["writes_per_cell_line"] =
      double(w.machine.vga().writes() - before) / (windows * w.p.profile.windowRows * w.RowBytes());
}
BENCHMARK(BM_DrawWindow)->Unit(benchmark::kMicrosecond);

void BM_DrawDocumentLine(benchmark::State& state) {
  Window w;
  const uint64_t before = w.machine.vga().writes();
  for (auto _ : state) w.DrawRow(5);
  state.counters["writes_per_cell_line"] =
      double(w.machine.vga().writes() - before) / (double(state.iterations()) * w.RowBytes());
}
BENCHMARK(BM_DrawDocumentLine)->Unit(benchmark::kMicrosecond);

// Opaque cells alone: one latch load and one write a line.
void BM_DrawText(benchmark::State& state) {
  Window w;
  std::vector<uint8_t> text(75, 0xA1);
  text.push_back(0);
  const uint64_t before = w.machine.vga().writes();
  for (auto _ : state) w.p.display.DrawText(100, 2, 0, text.data());
  state.counters["writes_per_cell_line"] =
      double(w.machine.vga().writes() - before) / (double(state.iterations()) * 75 * 20);
}
BENCHMARK(BM_DrawText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace speller
