// A VGA (or Hercules) program ready for the spell-check pass: the built font, a dictionary
// built from a word list, PERSDICT opened in a scratch folder that is the
// current drive, and a document built in memory. Run() carries out one
// command under a key script on the script host.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tools/thai_layout_keys.h"
#include "platform/machine.h"
#include "../display/font_test_util.h"
#include "../e2e/screen_check.h"
#include "dict_test_util.h"
#include "display/display.h"
#include "display/display.h"
#include "host/host_stop.h"
#include "host/key_script.h"
#include "host/script_host.h"
#include "console/keyboard_input.h"
#include "shell/editor_commands.h"
#include "shell/program.h"
#include "spell/personal_dictionary.h"
#include "text/line_record.h"

namespace speller::test {

inline const ThaiLayoutKeys kThaiKeys = HostLayoutKeys();

namespace fs = std::filesystem;

// Thai of the tests is written in UTF-8 and turned into TIS-620.
inline std::string T(std::string_view utf8) { return dicttest::Tis(utf8); }

// The words every pass test knows.
inline const std::vector<std::string> kWords = {"กิน", "ข้าว", "ปลา", "ดี", "มา", "กรุง", "ไม้"};

struct RigOptions {
  std::vector<std::string> words = kWords;  // UTF-8
  std::string persdict;                     // the file's bytes; empty: no file
  std::string englishDictionary;            // empty: no English checker
  Build build = Build::Vga;                 // Hercules: on a monochrome machine
  ResidentChecker* checker = nullptr;       // the resident Thai checker, or none
};

class SpellRig {
 public:
  explicit SpellRig(const std::vector<std::string>& lines, RigOptions options = {}) {
    // A folder of the run's own: other runs of the suite go on at the same time.
    folder = (fs::temp_directory_path() / "spell-XXXXXX").string();
    EXPECT_NE(mkdtemp(folder.data()), nullptr);
    if (!options.persdict.empty()) std::ofstream(folder + "/PERSDICT", std::ios::binary) << options.persdict;
    std::string error;
    auto drives = MakeDriveMap("D=" + folder, &error);
    EXPECT_TRUE(drives) << error;
    if (drives) {
      drives->currentDrive = 3;
      config.drives = *drives;
    }
    config.englishDictionary = options.englishDictionary;
    config.checker = options.checker;
    if (options.build == Build::Hercules) config.videoMode = 7;
    machine = std::make_unique<Machine>(config, clock);
    machine->dos().SetEcho(false);
    p = std::make_unique<Program>((*machine).pc(), options.build);
    if (auto f = BuiltFont()) font = *f;
    p->display.font = font;
    p->dictionary = *dicttest::Build(options.words);
    SelectKeyboardServices(p->console);
    p->display.EnterGraphicsMode();
    EXPECT_EQ(p->display.PrerenderDialogs(), 1);
    DrawingSettings& s = p->display.settings;
    s.textColour = 14, s.textBackground = 1, s.highlightBackground = 4, s.boxFill = 0;
    EXPECT_EQ(OpenPersonalDictionary(p->pc, p->personal), 1);
    Load(lines);
  }
  ~SpellRig() {
    ClosePersonalDictionary(p->pc.dos(), p->personal);
    machine->panel().SetHooks(nullptr);
    if (!testing::Test::HasFailure()) fs::remove_all(folder);
  }

  // Runs the command under the script; empty when both ended together.
  template <typename Command>
  std::string Run(Command command, const std::string& script) {
    std::string error;
    auto steps = ParseKeyScript(script, &error, &kThaiKeys);
    if (!steps) return error;
    ScriptHost host(machine->panel(), clock, *steps, folder);
    machine->panel().SetHooks(&host);
    std::string result;
    try {
      command(*p);
      if (host.stepsLeft() != 0) result = "the command ended with script lines left";
    } catch (const HostStop& stop) {
      result = stop.message;
    }
    machine->panel().SetHooks(nullptr);
    return result;
  }

  // Places the cursor on line n, column c, in window row `row`.
  void PutCursor(int n, int16_t column, int16_t row = 1) {
    EditorState& e = p->editor;
    e.currentLine = Line(n);
    e.lineNumber = int16_t(n);
    e.cursorRow = row;
    e.topLine = Line(n - row + 1);
    e.cursorColumn = column;
    e.leftColumn = 1;
    AdjustLeftColumn(p->editor);
  }
  LineRecord* Line(int n) const {
    LineRecord* l = p->editor.currentLine;
    while (l && l->prev) l = l->prev;
    while (l && --n > 0) l = l->next;
    return l;
  }
  int LineOf(const LineRecord* target) const {
    int n = 1;
    for (const LineRecord* l = Line(1); l; l = l->next, ++n)
      if (l == target) return n;
    return 0;
  }
  int Tones(uint32_t hertz, uint64_t lengthMs) const {
    int n = 0;
    for (const Tone& t : machine->speaker().tones()) n += t.hertz == hertz && t.lengthMs == lengthMs;
    return n;
  }
  // The misspelled-word dialog beeps 440 Hz for 75 ms each time it appears.
  int Dialogs() const { return Tones(440, 75); }
  // PERSDICT as the host sees it (after the append stream is closed).
  std::string PersdictAfterClose() {
    ClosePersonalDictionary(p->pc.dos(), p->personal);
    std::ifstream in(folder + "/PERSDICT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  Screen Snap(const std::string& name) const { return Screen::OfPng(folder + "/" + name + ".png"); }

  VirtualClock clock;
  MachineConfig config;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Program> p;
  GlyphFont font{};
  std::string folder;

 private:
  void Load(const std::vector<std::string>& lines) {
    LineRecord* prev = nullptr;
    for (const std::string& text : lines) {
      LineRecord* line = NewLineRecord(p->pc.heap(), int32_t(text.size()));
      ASSERT_NE(line, nullptr);
      for (size_t i = 0; i < text.size(); ++i) line->text[i] = uint8_t(text[i]);
      line->prev = prev;
      if (prev) prev->next = line;
      else p->editor.topLine = line;
      prev = line;
    }
    EditorState& e = p->editor;
    e.currentLine = e.topLine;
    e.cursorRow = e.cursorColumn = e.lineNumber = e.leftColumn = 1;
    p->keys.cursorTop = 4;
    p->keys.cursorHeight = 12;
  }
};

}  // namespace speller::test
