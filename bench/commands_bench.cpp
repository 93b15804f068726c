// The editor's commands on their whole paths, on the VGA editor with the
// built font and dictionary and PERSDICT in a scratch folder, on documents
// of real text (bench_text.h):
// - a misspelled-word dialog shown over a highlighted word and answered
//   with Space (goal: under 0.1 ms);
// - F9 on a document of 5 MB: the box, every line converted and counted,
//   the screen redrawn (goal: under one 60 Hz frame, 16.7 ms);
// - F5 over 5 MB of real lines the pass stops at nowhere, to the end box
//   answered with Enter, against `hunspell -l -d th_TH` on the same text in
//   UTF-8 in the same run (goal: at least 10 times faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "bench_document.h"
#include "bench_process.h"
#include "bench_text.h"
#include "console/keyboard_input.h"
#include "files/kaset_conversion.h"
#include "platform/machine.h"
#include "shell/program.h"
#include "shell/status_row.h"
#include "spell/dict_code.h"
#include "spell/dict_tree.h"
#include "spell/matcher.h"
#include "spell/misspelled_dialog.h"
#include "spell/personal_dictionary.h"
#include "spell/spell_check_pass.h"
#include "text/cursor_movement.h"
#include "text/line_record.h"

namespace speller {
namespace {

// Types a key at each poll of an empty buffer while `when` says so.
class Answerer final : public HostHooks {
 public:
  Answerer(Machine& m, KeyStroke key) : machine_(m), key_(key) {}
  void KeyboardPolled(bool empty) override {
    if (empty && (!when || when())) machine_.panel().TypeKey(key_);
  }
  std::function<bool()> when;

 private:
  Machine& machine_;
  KeyStroke key_;
};

struct Editor {
  explicit Editor(const std::vector<std::string>& lines)
      : folder(MakeFolder()), config(Config(folder)), machine(config, clock), p(machine.pc(), Build::Vga) {
    machine.dos().SetEcho(false);
    std::ifstream font(SPELLER_BUILD_DIR "/Kelvaron.FON", std::ios::binary);
    font.read(reinterpret_cast<char*>(p.display.font.data()), std::streamsize(p.display.font.size()));
    std::ifstream in(SPELLER_BUILD_DIR "/Varnix.DCT", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    DecodeDictIndex(reinterpret_cast<const uint8_t*>(file.data()), p.dictionary);
    for (size_t i = kDictIndexBytes; i < file.size() && i - kDictIndexBytes < kDictTrieSize; ++i)
      p.dictionary.trie[i - kDictIndexBytes] = uint8_t(file[i]);
    BuildChildTable(p.dictionary);  // as the loader does
    SelectKeyboardServices(p.console);
    p.display.EnterGraphicsMode();
    p.display.PrerenderDialogs();
    OpenPersonalDictionary(p.pc, p.personal);
    LineRecord* prev = nullptr;
    for (const std::string& text : lines) prev = bench::AppendLine(p.editor, p.pc.heap(), prev, text);
    p.editor.currentLine = p.editor.topLine;
    SetInputLanguage(p.console, true);
    DrawEditorScreen(p);
  }
  ~Editor() {
    machine.panel().SetHooks(nullptr);
    ClosePersonalDictionary(p.pc.dos(), p.personal);
    std::filesystem::remove_all(folder);
  }
  static std::string MakeFolder() {
    char tmpl[] = "/tmp/commands_bench_XXXXXX";
    return mkdtemp(tmpl) ? tmpl : "/tmp";
  }
  static MachineConfig Config(const std::string& folder) {
    MachineConfig c;
    c.drives.folders = {};
    c.drives.folders[3] = folder;
    c.drives.currentDrive = 3;
    return c;
  }

  std::string folder;
  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  Program p;
};

void BM_MisspelledWordDialog(benchmark::State& state) {
  Editor ed(bench::RealLines(4000));
  Answerer space(ed.machine, {' ', 0x39});
  ed.machine.panel().SetHooks(&space);
  EditorState& e = ed.p.editor;
  // A word of five cells in window row 5, highlighted as the pass does.
  for (int i = 1; i < 5; ++i) CursorDown(e);
  e.cursorColumn = 6;
  ed.p.display.settings.invertPlanes = spellHighlight;
  const int16_t y = int16_t(20 * e.cursorRow + 24), col = int16_t(e.cursorColumn - e.leftColumn + 2);
  const uint64_t writes = ed.machine.vga().writes();
  for (auto _ : state) {
    ed.p.display.InvertCells(y, col, 5);
    benchmark::DoNotOptimize(ShowMisspelledDialog(ed.p.console, ed.p.personal, 5));
  }
  state.counters["card_writes"] = double(ed.machine.vga().writes() - writes) / double(state.iterations());
}
BENCHMARK(BM_MisspelledWordDialog)->Unit(benchmark::kMicrosecond);

void BM_ConvertFromKaset(benchmark::State& state) {
  Editor ed(bench::RealLines(bench::kFiveMB));
  for (auto _ : state) {
    ed.p.editor.kasetConverted = false;  // a new F9 each time, on the text as it is
    ConvertFromKaset(ed.p.console);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bench::kFiveMB));
}
BENCHMARK(BM_ConvertFromKaset)->Unit(benchmark::kMillisecond);

// The sample lines the pass finds nothing in (no span the dictionary leaves,
// no English word), repeated to 5 MB.
std::vector<std::string> LinesWithoutStops(const Dictionary& d, size_t* distinct = nullptr) {
  std::vector<std::string> clean;
  for (const std::string& line : bench::SourceLines()) {
    std::array<uint8_t, kCheckBufferSize> buffer;
    const int whole = ToDictCode(buffer, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
    if (whole && MatchText(d, buffer.data()) == 0) clean.push_back(line);
  }
  if (distinct) *distinct = clean.size();
  std::vector<std::string> out;
  for (size_t total = 0, i = 0; total < bench::kFiveMB && !clean.empty(); ++i) {
    out.push_back(clean[i % clean.size()]);
    total += out.back().size() + 2;
  }
  return out;
}

void BM_SpellCheckPassOverHunspell(benchmark::State& state) {
  std::vector<std::string> lines;
  size_t distinct = 0;
  {
    Editor probe({""});
    lines = LinesWithoutStops(probe.p.dictionary, &distinct);
  }
  Editor ed(lines);
  Answerer enter(ed.machine, {13, 0x1C});
  enter.when = [&] { return ed.p.editor.currentLine->next == nullptr; };
  ed.machine.panel().SetHooks(&enter);
  std::string utf8;
  for (const std::string& l : lines) utf8 += bench::Utf8(l) + "\n";
  const bench::ScratchFile text(utf8);
  size_t bytes = 0;
  for (const std::string& l : lines) bytes += l.size() + 2;
  const uint64_t tones = ed.machine.speaker().tones().size();
  double passSeconds = 0, hunspellSeconds = 0;
  for (auto _ : state) {
    DocumentStart(ed.p.editor);
    const auto t0 = std::chrono::steady_clock::now();
    CheckSpelling(ed.p.console, ed.p.dictionary, ed.p.personal);
    passSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double h = bench::ProcessSeconds("hunspell -l -d th_TH < " + text.path + " > /dev/null");
    if (h < 0) {
      state.SkipWithError("hunspell -d th_TH did not run (scripts/setup.sh installs hunspell and hunspell-th)");
      break;
    }
    hunspellSeconds += h;
  }
  // The pass only beeps at the end (two tones a pass): a stop would add the
  // dialog's.
  state.counters["tones_per_pass"] = double(ed.machine.speaker().tones().size() - tones) / double(state.iterations());
  const double mb = double(bytes) * double(state.iterations()) / 1e6;
  state.counters["pass_MB/s"] = mb / passSeconds;
  state.counters["hunspell_MB/s"] = mb / hunspellSeconds;
  state.counters["over_hunspell"] = hunspellSeconds / passSeconds;
  state.counters["lines"] = double(lines.size());
  state.counters["sample_lines_without_stops"] = double(distinct);
}
BENCHMARK(BM_SpellCheckPassOverHunspell)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace speller
