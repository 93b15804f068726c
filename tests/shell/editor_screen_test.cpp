// The editor as a user sees it, driven in-process by the script host: the
// editor screen of a document, the status row after F10 and Ins, the help
// screen and its removal, the quit prompt on an unchanged and a changed
// document, and the error box of a failed save. Pixels are checked at named
// cells against the built font.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/thai_layout_keys.h"
#include "platform/machine.h"
#include "../e2e/screen_check.h"
#include "display/display.h"
#include "display/display.h"
#include "files/file_state.h"
#include "host/host_stop.h"
#include "host/script_host.h"
#include "shell/dialogs.h"
#include "shell/editor.h"
#include "console/keyboard_input.h"
#include "shell/program.h"
#include "text/line_record.h"

namespace speller::test {

inline const ThaiLayoutKeys kThaiKeys = HostLayoutKeys();
namespace {

namespace fs = std::filesystem;

const std::string kHelpHint = "\xA1\xB4 F1 - HELP";  // กด F1 - HELP

// A VGA editor after its start-up steps, with a document built in memory as
// the reader leaves it, and the shell's commands bound.
class EditorRig {
 public:
  explicit EditorRig(const std::vector<std::string>& lines, const char* path = "C:\\NOTE.TXT")
      : machine(config, clock), p(std::make_unique<Program>(machine.pc(), Build::Vga)) {
    machine.dos().SetEcho(false);
    std::optional<GlyphFont> built = BuiltFont();
    EXPECT_TRUE(built.has_value()) << "Kelvaron.FON is not in the build folder";
    if (built) font = *built;
    p->display.font = font;
    SelectKeyboardServices(p->console);
    p->display.EnterGraphicsMode();
    p->display.PrerenderDialogs();
    DrawTitleBar(*p);
    DrawingSettings& s = p->display.settings;
    s.textColour = 15, s.textBackground = 2, s.highlightBackground = 4, s.shadowColour = 0, s.boxFill = 0;
    p->files.fileBuffer = std::make_unique<uint8_t[]>(kFileBufferSize);
    InstallCommands(*p);
    Load(lines, path);
    char tmpl[] = "/tmp/editor_screen_XXXXXX";
    EXPECT_NE(mkdtemp(tmpl), nullptr);
    folder = tmpl;
  }
  ~EditorRig() {
    machine.panel().SetHooks(nullptr);
    // The snapshots stay for a look when the test failed.
    if (!testing::Test::HasFailure()) fs::remove_all(folder);
    // The document's lines go with the Program.
  }

  // Runs the key loop of the document under the script; empty when the
  // editing ended with the script, else why not.
  std::string Edit(const std::string& script) {
    std::string error;
    auto steps = ParseKeyScript(script, &error, &kThaiKeys);
    if (!steps) return error;
    ScriptHost host(machine.panel(), clock, *steps, folder);
    machine.panel().SetHooks(&host);
    std::string result;
    try {
      EditDocument(*p);
      if (host.stepsLeft() != 0) result = "the editing ended with script lines left";
    } catch (const HostStop& stop) {
      result = stop.message;
    }
    machine.panel().SetHooks(nullptr);
    return result;
  }
  Screen Snap(const std::string& name) const { return Screen::OfPng(folder + "/" + name + ".png"); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    const LineRecord* l = p->editor.currentLine;
    while (l && l->prev) l = l->prev;
    for (; l; l = l->next) v.emplace_back(reinterpret_cast<const char*>(l->text.get()));
    return v;
  }
  int Tones(uint32_t hertz) {
    int n = 0;
    for (const Tone& t : machine.speaker().tones()) n += t.hertz == hertz;
    return n;
  }

  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  std::unique_ptr<Program> p;
  GlyphFont font{};
  std::string folder;

 private:
  // The lines as ReadDocument leaves them: the last one soft-ended, the
  // cursor on line 1, Thai input and insert mode on.
  void Load(const std::vector<std::string>& lines, const char* path) {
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
    prev->flags = kSoftEnd;
    EditorState& e = p->editor;
    e.currentLine = e.topLine;
    e.cursorRow = e.cursorColumn = e.lineNumber = e.leftColumn = 1;
    e.insertMode = 1;
    snprintf(e.path.data(), e.path.size(), "%s", path);
    p->editor.modified = 0;
    p->keys.thaiInput = 1;
    p->keys.cursorTop = 4;
    p->keys.cursorHeight = 12;
  }
};

// The cursor's cell on window row 1, cell 1.
constexpr Rect kCursorCell{16, 44, 23, 63};
// The window's ink: the status-row numbers leave the text colour yellow and
// the window rows are drawn after them.
constexpr uint8_t kInk = 14;

TEST(EditorScreen, ShowsTheTitleStatusRowAndWindow) {
  EditorRig rig({"abc", "\xA1\xD2"});  // abc, กา
  ASSERT_EQ(rig.Edit("snap screen\nkey Alt-X\n"), "");
  const Screen s = rig.Snap("screen");
  ASSERT_FALSE(s.empty());
  const GlyphFont& f = rig.font;
  // The title bar and its hint.
  EXPECT_EQ(TitleMismatch(s, f, 11, "Tarnvalesk  version", 15), "");
  EXPECT_EQ(TitleMismatch(s, f, 31, "1.04C", 15), "");
  EXPECT_EQ(TitleMismatch(s, f, 67, kHelpHint, 15), "");
  // The status row, white on blue, with yellow numbers.
  EXPECT_EQ(TextMismatch(s, f, 19, 2, "C:\\NOTE.TXT", 15, 1), "");
  EXPECT_EQ(TextMismatch(s, f, 20, 40, "1    ", 14, 1), "");
  EXPECT_EQ(TextMismatch(s, f, 20, 52, "1    ", 14, 1), "");
  // พิมพ์แทรก: the cells without marks (ม, then แทรก).
  EXPECT_EQ(TextMismatch(s, f, 19, 58, "\xC1", 15, 1), "");
  EXPECT_EQ(TextMismatch(s, f, 19, 60, "\xE1\xB7\xC3\xA1", 15, 1), "");
  EXPECT_EQ(TextMismatch(s, f, 19, 66, "  \xE4\xB7\xC2  ", 15, 1, true), "");  // "  ไทย  "
  EXPECT_EQ(TextMismatch(s, f, 19, 74, " \xCA\xC1\xCD.", 15, 1, true), "");    // " สมอ."
  // Row 1: abc from cell 1, the cursor bar (Thai shape) on a, a hard end.
  const int y1 = WindowRowY(1), y2 = WindowRowY(2);
  EXPECT_EQ(CursorCellMismatch(s, f, y1, 2, 'a', kInk, 1, 4, 12), "");
  EXPECT_EQ(TextMismatch(s, f, y1, 3, "bc", kInk, 1), "");
  EXPECT_EQ(AreaMismatch(s, 8 * 5, y1, 8 * 78 - 1, y1 + 19, 1), "");
  for (int r = 9; r <= 15; ++r)
    EXPECT_EQ(ByteMismatch(s, y1 + r + 1, 78, GlyphLine(f, '<', r), kInk, 1), "") << "marker line " << r;
  // Row 2: กา, soft-ended (the last line): no marker.
  EXPECT_EQ(TextMismatch(s, f, y2, 2, "\xA1\xD2", kInk, 1), "");
  EXPECT_EQ(AreaMismatch(s, 8 * 4, y2, 8 * 79 - 1, y2 + 19, 1), "");
  // Rows 3..21: empty rows, each with its dot in column 78.
  for (int row = 3; row <= 21; ++row) {
    const int y = WindowRowY(row);
    EXPECT_EQ(AreaMismatch(s, 16, y, 8 * 78 - 1, y + 19, 1), "") << "row " << row;
    EXPECT_EQ(ByteMismatch(s, y + 14, 78, GlyphLine(f, '.', 14), kInk, 1), "") << "row " << row;
  }
}

TEST(EditorScreen, F10AndInsChangeOnlyTheirFields) {
  EditorRig rig({"abc"});
  ASSERT_EQ(rig.Edit("snap thai\nkey F10\nsnap english\nkey Ins\nsnap overwrite\nkey Ctrl-V\nkey F10\n"
                     "snap back\nkey Alt-X\n"),
            "");
  const Screen thai = rig.Snap("thai"), english = rig.Snap("english"), over = rig.Snap("overwrite"),
               back = rig.Snap("back");
  ASSERT_FALSE(back.empty());
  const GlyphFont& f = rig.font;
  // F10: the language field says English, the bar is the low one, and
  // nothing else moved.
  EXPECT_EQ(TextMismatch(english, f, 19, 66, "English", 15, 1, true), "");
  EXPECT_EQ(CursorCellMismatch(english, f, 44, 2, 'a', kInk, 1, 16, 2), "");
  const Rect language{8 * 66, 19, 8 * 73 - 1, 38};
  int outside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (!language.Holds(x, y) && !kCursorCell.Holds(x, y) && thai.At(x, y) != english.At(x, y)) ++outside;
  EXPECT_EQ(outside, 0);
  // Ins: " พิมพ์ทับ " over the whole field (its blanks, ม and บ shown here).
  EXPECT_EQ(TextMismatch(over, f, 19, 57, " ", 15, 1), "");
  EXPECT_EQ(TextMismatch(over, f, 19, 59, "\xC1", 15, 1), "");
  EXPECT_EQ(TextMismatch(over, f, 19, 62, "\xBA ", 15, 1), "");
  const Rect typing{8 * 57, 19, 8 * 64 - 1, 38};
  outside = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (!typing.Holds(x, y) && !kCursorCell.Holds(x, y) && english.At(x, y) != over.At(x, y)) ++outside;
  EXPECT_EQ(outside, 0);
  // Ctrl-V and F10 again: the screen as at the start; the switches change
  // nothing in the document.
  EXPECT_EQ(DifferentPixels(thai, back, 0, 479, kCursorCell), 0);
  EXPECT_EQ(rig.p->keys.thaiInput, 1);
  EXPECT_EQ(rig.p->editor.insertMode, 1);
  EXPECT_EQ(rig.p->editor.modified, 0);
}

TEST(EditorScreen, HelpUntilEscThenTheScreenAsBefore) {
  EditorRig rig({"abc"});
  ASSERT_EQ(rig.Edit("snap before\nkey F1\nsnap help\ntext d\nkey Enter\nkey Alt-X\nsnap still\nkey Esc\n"
                     "snap after\nkey Alt-X\n"),
            "");
  const Screen before = rig.Snap("before"), help = rig.Snap("help"), still = rig.Snap("still"),
               after = rig.Snap("after");
  ASSERT_FALSE(after.empty());
  const GlyphFont& f = rig.font;
  // The box: grey with a yellow frame, the key caps bold, the shadow black.
  EXPECT_EQ(AreaMismatch(help, 92, 92, 547, 97, 8), "");
  EXPECT_EQ(AreaMismatch(help, 88, 90, 89, 329, 14), "");
  EXPECT_EQ(AreaMismatch(help, 88, 124, 551, 124, 14), "");
  EXPECT_EQ(KeyCapMismatch(help, f, 131, 19, "F2", 11, 8), "");
  EXPECT_EQ(KeyCapMismatch(help, f, 261, 18, "F10", 11, 8), "");
  EXPECT_EQ(KeyCapMismatch(help, f, 299, 61, "Esc", 12, 8), "");
  EXPECT_EQ(AreaMismatch(help, 103, 75, 566, 89, 0), "");
  EXPECT_EQ(AreaMismatch(help, 552, 90, 566, 314, 0), "");
  // Keys other than Esc change nothing (the cursor is hidden meanwhile).
  EXPECT_EQ(DifferentPixels(help, still, 0, 479), 0);
  // Esc puts the band back; the keys typed under the help never reached the
  // document.
  EXPECT_EQ(DifferentPixels(before, after, 0, 479, kCursorCell), 0);
  EXPECT_EQ(rig.Lines(), std::vector<std::string>{"abc"});
  EXPECT_EQ(rig.p->editor.modified, 0);
  const DrawingSettings& st = rig.p->display.settings;
  EXPECT_EQ(st.boxFill, 4);
  EXPECT_EQ(st.frameColour, 14);
  EXPECT_EQ(st.textBackground, 1);
}

TEST(QuitPrompt, UnchangedDocumentLeavesAtOnce) {
  EditorRig rig({"abc"});
  ASSERT_EQ(rig.Edit("key Alt-X\n"), "");
  EXPECT_EQ(rig.p->quitRequested, 1);
  EXPECT_TRUE(rig.machine.speaker().tones().empty()) << "no box, no beep";
  // The hint is erased: title columns 59 to 78 black.
  const Screen s = Screen::OfCard(rig.machine.vga());
  EXPECT_EQ(AreaMismatch(s, 8 * 59, 4, 8 * 79 - 1, 14, 0), "");
  EXPECT_EQ(TextMismatch(s, rig.font, WindowRowY(1), 3, "bc", kInk, 1), "") << "no box over the window";
}

TEST(QuitPrompt, CtrlUGoesBackToTheChangedDocument) {
  EditorRig rig({"abc", "def"});
  // Ctrl-Y changes the document and keeps abc for Ctrl-U; the prompt's own
  // Ctrl-U must not reach the editor's RestoreLine.
  ASSERT_EQ(rig.Edit("key Ctrl-Y\nsnap changed\nkey Alt-X\nsnap prompt\ntext q\nkey Ctrl-U\nsnap back\n"
                     "key F3\nkey Esc\n"),
            "");
  const Screen changed = rig.Snap("changed"), prompt = rig.Snap("prompt"), back = rig.Snap("back");
  ASSERT_FALSE(back.empty());
  const GlyphFont& f = rig.font;
  // The box in red with its black shadow above, the cancel hint in magenta.
  EXPECT_EQ(AreaMismatch(prompt, 164, 102, 475, 104, 4), "");
  EXPECT_EQ(AreaMismatch(prompt, 177, 86, 494, 99, 0), "");
  EXPECT_EQ(KeyCapMismatch(prompt, f, 150, 27, "Enter", 13, 4), "");
  EXPECT_EQ(KeyCapMismatch(prompt, f, 150, 42, "Esc", 13, 4), "");
  EXPECT_EQ(TitleMismatch(prompt, f, 59, " \xA1\xB4 Ctrl-U -> CANCEL", 13), "");
  // Ctrl-U: the F1 hint is back and the screen is as before Alt-X.
  EXPECT_EQ(TitleMismatch(back, f, 59, "        " + kHelpHint, 15), "");
  EXPECT_EQ(DifferentPixels(changed, back, 0, 479, kCursorCell), 0);
  // F3, Esc: left without saving, still changed, the kept line unused.
  EXPECT_EQ(rig.p->quitRequested, 1);
  EXPECT_EQ(rig.p->editor.modified, 1);
  EXPECT_EQ(rig.Lines(), std::vector<std::string>{"def"});
  EXPECT_NE(rig.p->savedLine.length, 0);
  EXPECT_EQ(rig.Tones(440), 2) << "one beep for each prompt";
}

TEST(ErrorBox, FailedSaveLeavesTheSettingsAsTheyWere) {
  // Drive E: names no folder: the save cannot create E:\NOTE.TVK.
  EditorRig control({"abc"}, "E:\\NOTE.TXT");
  ASSERT_EQ(control.Edit("key Alt-X\n"), "");
  EditorRig rig({"abc"}, "E:\\NOTE.TXT");
  snprintf(rig.p->editor.drive.data(), 3, "E:");
  snprintf(rig.p->editor.dir.data(), 130, "\\");
  snprintf(rig.p->editor.fname.data(), 9, "NOTE");
  snprintf(rig.p->editor.ext.data(), 5, ".TXT");
  ASSERT_EQ(rig.Edit("key F2\nsnap error\ntext a\nkey Enter\nsnap still\nkey Esc\nkey Alt-X\n"), "");
  const Screen error = rig.Snap("error"), still = rig.Snap("still");
  ASSERT_FALSE(still.empty());
  EXPECT_EQ(TextMismatch(error, rig.font, 162, 23, "Error !", 14, 4), "");
  EXPECT_EQ(KeyCapMismatch(error, rig.font, 162, 52, "Esc", 13, 4), "");
  EXPECT_EQ(DifferentPixels(error, still, 0, 479, kCursorCell), 0) << "only Esc ends the box";
  const DrawingSettings& a = control.p->display.settings;
  const DrawingSettings& b = rig.p->display.settings;
  EXPECT_EQ(b.textColour, a.textColour);
  EXPECT_EQ(b.textBackground, a.textBackground);
  EXPECT_EQ(b.highlightBackground, a.highlightBackground);
  EXPECT_EQ(b.frameColour, a.frameColour);
  EXPECT_EQ(b.boxFill, a.boxFill);
  EXPECT_EQ(b.shadowColour, a.shadowColour);
  EXPECT_EQ(rig.Lines(), std::vector<std::string>{"abc"});
  EXPECT_EQ(rig.p->editor.modified, 0);
}

}  // namespace
}  // namespace speller::test
