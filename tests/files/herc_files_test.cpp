// The file screens on the monochrome card: F9's and F2's boxes over a page
// kept in page 0 and put back, the name field's insertion bar, a byte with
// only pixel 2 dark on lines 88 to 98 of the insertion cell, the file list
// with only the chosen name reversed, and the Load File screen with nothing
// on line 41 or across the work area.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "console/window_redraw.h"
#include "files/document_name.h"
#include "files/kaset_conversion.h"
#include "files/load_document.h"
#include "files/text_file.h"
#include "files_fixture.h"
#include "shell/editor.h"
#include "shell/idle_work.h"
#include "shell/status_row.h"

namespace speller::test {
namespace {

constexpr int kLines = 348, kColumns = 90;
using Page = std::vector<uint8_t>;  // by line, then byte column

Page OfCard(Machine& m, int number) {
  Page page(size_t(kLines * kColumns));
  for (int y = 0; y < kLines; ++y)
    for (int col = 0; col < kColumns; ++col)
      page[size_t(y * kColumns + col)] =
          m.pc().Peek(number == 1 ? 0xB800 : 0xB000, uint16_t(HerculesCard::LineOffset(y) + uint32_t(col)));
  return page;
}

// A rectangle of byte cells: lines top..top+lines-1, columns col0..col0+cols-1.
struct Area {
  int top, lines, col0, cols;
  bool Holds(int y, int col) const { return y >= top && y < top + lines && col >= col0 && col < col0 + cols; }
};

// The first cell where a and b differ outside the allowed areas; empty when none.
std::string DifferenceOutside(const Page& a, const Page& b, const std::vector<Area>& allowed) {
  for (int y = 0; y < kLines; ++y)
    for (int col = 0; col < kColumns; ++col) {
      const size_t i = size_t(y * kColumns + col);
      if (a[i] == b[i]) continue;
      bool inside = false;
      for (const Area& r : allowed) inside = inside || r.Holds(y, col);
      if (!inside) return "line " + std::to_string(y) + " column " + std::to_string(col);
    }
  return "";
}

int DifferencesInside(const Page& a, const Page& b, Area r) {
  int n = 0;
  for (int y = r.top; y < r.top + r.lines; ++y)
    for (int col = r.col0; col < r.col0 + r.cols; ++col)
      n += a[size_t(y * kColumns + col)] != b[size_t(y * kColumns + col)];
  return n;
}

// A Hercules program over the scratch folders, with a made-up font in which
// every glyph row has its outer pixels lit: every text leaves its mark, and
// no reversed glyph row reads as the insertion bar's 0xDF.
class HercFiles {
 public:
  HercFiles() {
    for (int c = 0; c < 256; ++c)
      for (int r = 0; r < 20; ++r) f.p.display.font[size_t(c * 20 + r)] = uint8_t((c * 7 + r * 13) | 0x81);
    f.p.display.EnterGraphicsMode();
  }

  // Reads the file rel of the scratch tree as the document dosName.
  void Open(const std::string& rel, std::string dosName, const Bytes& content) {
    f.Put(rel, content);
    const int h = f.machine.dos().Open(dosName, Dos::Access::Read);
    ASSERT_GT(h, 0);
    SetDocumentName(f.p.editor, f.p.pc.dos(), dosName.data());
    ASSERT_EQ(ReadDocument(f.p.console, f.p.files, h), 1);
    f.machine.dos().Close(h);
  }

  // Reads a Kaset document and shows the editor screen with every row drawn.
  void OpenKaset(const Bytes& content) {
    ASSERT_NO_FATAL_FAILURE(Open("c/KASET.TXT", "C:\\KASET.TXT", content));
    DrawEditorScreen(f.p);
  }

  FilesFixture f{Build::Hercules};
};

// Line 1 holds Kaset bytes and changes; line 2 is plain ASCII and does not.
const Bytes kDocument = "\xA3\xA3\xA3 abc\r\nplain text\r\n";

TEST(HercFiles, F9ConvertsUnderAKeptPageAndPutsItBack) {
  HercFiles rig;
  FilesFixture& f = rig.f;
  rig.OpenKaset(kDocument);
  const Page before = OfCard(f.machine, 1);
  ConvertFromKaset(f.p.console);
  EXPECT_EQ(f.p.editor.kasetConverted, 1);
  EXPECT_EQ(f.Texts()[0], "\xA4\xA4\xA4 abc");
  // The conversion box was drawn on a page kept whole in page 0.
  EXPECT_EQ(OfCard(f.machine, 0), before) << "page 0 does not hold the page from before F9";
  RedrawWindowDeferred(f.p.console);  // the rows the key loop would redraw in the background
  const Page after = OfCard(f.machine, 1);

  const int row1 = f.p.display.windowRowTable[1];
  const Area status{19, 20, 84, 6}, firstRow{row1, 20, 0, kColumns};
  EXPECT_EQ(DifferenceOutside(before, after, {status, firstRow}), "");
  EXPECT_GT(DifferencesInside(before, after, status), 0) << "the code field does not show the Kaset name";
  EXPECT_GT(DifferencesInside(before, after, firstRow), 0) << "the converted line was not redrawn";
}

// Records the shown page and the speaker's tones when the program first asks
// for a key, then types Esc.
class BoxWatcher final : public HostHooks {
 public:
  explicit BoxWatcher(Machine& m) : machine_(m) {}
  void KeyboardPolled(bool empty) override {
    if (!empty || typed) return;
    shown = OfCard(machine_, 1);
    tonesBefore = machine_.speaker().tones().size();
    typed = machine_.panel().TypeKey(kEsc);
  }
  Page shown;
  size_t tonesBefore = 0;
  bool typed = false;

 private:
  Machine& machine_;
};

TEST(HercFiles, ASecondF9BeepsShowsTheRefusalAndEscPutsThePageBack) {
  HercFiles rig;
  FilesFixture& f = rig.f;
  rig.OpenKaset(kDocument);
  ConvertFromKaset(f.p.console);
  RedrawWindowDeferred(f.p.console);
  const Page before = OfCard(f.machine, 1);
  // The text cursor is hidden while the box is up.
  SetCursorShown(f.p.console, 0);
  const Page withoutCursor = OfCard(f.machine, 1);
  SetCursorShown(f.p.console, 1);
  ASSERT_EQ(OfCard(f.machine, 1), before);
  const std::vector<Bytes> texts = f.Texts();
  const size_t tones = f.machine.speaker().tones().size();

  BoxWatcher watcher(f.machine);
  f.machine.panel().SetHooks(&watcher);
  ConvertFromKaset(f.p.console);
  f.machine.panel().SetHooks(&f.typist);

  ASSERT_TRUE(watcher.typed) << "the refusal did not wait for a key";
  ASSERT_EQ(watcher.tonesBefore, tones + 1) << "one beep before the wait";
  const Tone& beep = f.machine.speaker().tones()[tones];
  EXPECT_EQ(beep.hertz, 440u);
  EXPECT_EQ(beep.lengthMs, 75u);
  // The box (100, 150, 420, 60) and its shadow of 10 above and right of it,
  // and nothing else.
  const Area box{90, 70, 18, 57};
  EXPECT_EQ(DifferenceOutside(withoutCursor, watcher.shown, {box}), "");
  // The error text, "press" and the Esc cap are drawn on the box, not only its frame.
  for (Area text : {Area{105, 20, 24, 30}, Area{130, 20, 40, 8}})
    EXPECT_GT(DifferencesInside(withoutCursor, watcher.shown, text), 0) << "nothing at line " << text.top << " column " << text.col0;
  EXPECT_EQ(OfCard(f.machine, 1), before) << "Esc did not put the page back";
  EXPECT_EQ(f.Texts(), texts) << "a second conversion";
}

// Types keys slowly enough for the bar to blink, and notes at each poll
// where the bar stands in the field's insertion columns 45 to 73.
class BarWatcher final : public HostHooks {
 public:
  BarWatcher(Machine& m, VirtualClock& c) : machine_(m), clock_(c) {}
  void KeyboardPolled(bool empty) override {
    clock_.Advance(5);
    if (!empty) return;
    const int bar = BarColumn();
    (bar >= 0 ? barSeen : barGone) = true;
    if (bar >= 0) columns.insert(bar);
    if (++waited < 400) return;
    if (keys.empty()) {
      // Past the prompt: note the field once, then leave whatever came next.
      if (afterLast == -3) afterLast = bar;
      machine_.panel().TypeKey(kEsc);
      waited = 0;
      return;
    }
    // What the wait for this key showed, then the key.
    seen.push_back({columns, barSeen && barGone});
    columns.clear();
    barSeen = barGone = false;
    waited = 0;
    if (machine_.panel().TypeKey(keys.front())) keys.erase(keys.begin());
  }
  // The column whose lines 88 to 98 hold the bar, -1 for none, -2 for several.
  int BarColumn() {
    int found = -1;
    for (int col = 45; col <= 73; ++col) {
      bool bar = true;
      for (int y = 88; y <= 98; ++y)
        bar = bar && machine_.pc().Peek(0xB800, uint16_t(HerculesCard::LineOffset(y) + uint32_t(col))) == 0xDF;
      if (bar) found = found == -1 ? col : -2;
    }
    return found;
  }
  struct Wait {
    std::set<int> columns;
    bool blinked;
  };
  std::vector<KeyStroke> keys;
  std::vector<Wait> seen;
  int afterLast = -3;  // the bar's column at the first wait after the last key

 private:
  Machine& machine_;
  VirtualClock& clock_;
  std::set<int> columns;
  bool barSeen = false, barGone = false;
  int waited = 0;
};

TEST(HercFiles, TheNameFieldsBarBlinksAtTheInsertionColumn) {
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  struct Case {
    const char* name;
    std::string typed;
    int backspaces;
    KeyStroke last;
    int column;  // where the bar stands before the last key
  };
  const std::vector<Case> cases = {
      {"nothing typed, Esc", "", 0, kEsc, 45},
      {"two typed, Enter", "ab", 0, kEnter, 47},
      {"three typed, one removed, Esc", "abc", 1, kEsc, 47},
      {"27 typed, Enter", thirty.substr(0, 27), 0, kEnter, 72},
      {"28 typed: the last column, Esc", thirty.substr(0, 28), 0, kEsc, 73},
      {"30 typed, the field moved on, Enter", thirty, 0, kEnter, 73},
      {"30 typed, one removed, Esc", thirty, 1, kEsc, 73},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HercFiles fresh;  // each case on a fresh machine and folder
    BarWatcher watcher(fresh.f.machine, fresh.f.clock);
    for (char ch : c.typed) watcher.keys.push_back(Ascii(ch));
    watcher.keys.insert(watcher.keys.end(), size_t(c.backspaces), kBackspace);
    watcher.keys.push_back(c.last);
    const size_t keys = watcher.keys.size();
    fresh.f.machine.panel().SetHooks(&watcher);
    const int r = AskFileName(fresh.f.p.console, fresh.f.p.files);
    fresh.f.machine.panel().SetHooks(&fresh.f.typist);
    if (c.last.ascii == 27) {
      EXPECT_EQ(r, -1);
    }

    ASSERT_EQ(watcher.seen.size(), keys);
    // Before each key the bar blinked in one column, the next free one.
    for (size_t i = 0; i < keys; ++i) {
      EXPECT_TRUE(watcher.seen[i].blinked) << "before key " << i;
      EXPECT_EQ(watcher.seen[i].columns.size(), 1u) << "before key " << i;
    }
    EXPECT_EQ(watcher.seen.front().columns, std::set<int>{45}) << "before the first key";
    EXPECT_EQ(watcher.seen.back().columns, std::set<int>{c.column}) << "before the last key";
    EXPECT_EQ(watcher.BarColumn(), -1) << "the bar is left in the field";
    if (c.last.ascii == 13) {
      EXPECT_EQ(watcher.afterLast, -1) << "the bar outlived Enter";
    }
  }
}

const KeyStroke kDown = Scan(0x50), kRight = Scan(0x4D), kF2 = Scan(0x3C), kAltX = Scan(0x2D);

// One thing a user does at an idle moment: press a key, or look at the page.
struct Step {
  KeyStroke key;
  bool look = false;
};
const Step kLook{{}, true};
Step Press(KeyStroke k) { return {k, false}; }
std::vector<Step> Typed(const std::string& text) {
  std::vector<Step> out;
  for (char c : text) out.push_back(Press(Ascii(c)));
  return out;
}

// Plays the steps at the program's idle moments. A moment is idle once the
// program has found the BIOS buffer empty 300 times in a row: by then the
// editor's background redraw has gone over every window row.
class IdleSteps final : public HostHooks {
 public:
  IdleSteps(Machine& m, VirtualClock& c, std::vector<Step> steps)
      : machine_(m), clock_(c), steps_(std::move(steps)) {}
  void KeyboardPolled(bool empty) override {
    clock_.Advance(1);
    if (!empty) {
      quiet_ = 0;
      return;
    }
    if (++quiet_ < 300) return;
    quiet_ = 0;
    while (next_ < steps_.size() && steps_[next_].look) {
      looks.push_back(OfCard(machine_, 1));
      ++next_;
    }
    if (next_ < steps_.size()) {
      if (machine_.panel().TypeKey(steps_[next_].key)) ++next_;
      return;
    }
    // A program that still waits after the last step is a failed test, not a hang.
    if (++overrun_ == 1) ADD_FAILURE() << "the program still waits after the last step";
    machine_.panel().TypeKey(overrun_ % 2 ? kEsc : kAltX);
  }
  std::vector<Page> looks;

 private:
  Machine& machine_;
  VirtualClock& clock_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int quiet_ = 0, overrun_ = 0;
};

const Bytes kFiveLines = "line one\r\nline two\r\nline three\r\nline four\r\nline five";

// F2 with the cursor on the third row keeps the page under its boxes and
// puts it back: after a save, and after a failed one (NAME.TVK is a folder)
// whose error box Esc closes, the page is the one from before F2, the
// cursor's own row included, but for the blinking cursor itself.
TEST(HercFiles, F2PutsThePageBackAfterASaveAndAfterAFailedOne) {
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the save fails" : "saved");
    HercFiles rig;
    FilesFixture& f = rig.f;
    ASSERT_NO_FATAL_FAILURE(rig.Open("c/DOC.TXT", "C:\\DOC.TXT", kFiveLines));
    if (fails) std::filesystem::create_directories(f.Host("c/DOC.TVK"));
    std::vector<Step> steps = {Press(kDown), Press(kDown), kLook, Press(kF2)};
    if (fails) steps.insert(steps.end(), {kLook, Press(kEsc)});  // at the error box
    steps.insert(steps.end(), {kLook, Press(kAltX)});
    IdleSteps user(f.machine, f.clock, steps);
    InstallCommands(f.p);
    f.machine.panel().SetHooks(&user);
    EditDocument(f.p);
    f.machine.panel().SetHooks(&f.typist);

    ASSERT_EQ(user.looks.size(), fails ? 3u : 2u);
    EXPECT_EQ(f.p.editor.cursorRow, 3);
    const Page& before = user.looks.front();
    const Page& after = user.looks.back();
    // The cursor blinks in the row's first cell, text column 6.
    const Area cursor{f.p.display.windowRowTable[3], 20, 6, 1};
    EXPECT_EQ(DifferenceOutside(before, after, {cursor}), "");
    if (fails) {
      EXPECT_GT(DifferencesInside(before, user.looks[1], Area{152, 40, 25, 40}), 0) << "no error box";
      EXPECT_TRUE(std::filesystem::is_directory(f.Host("c/DOC.TVK")));
    } else {
      EXPECT_EQ(f.Get("c/DOC.TVK"), kFiveLines + "\x1a");
    }
  }
}

// The file list draws its names plain, lit on the dark panel; the chosen
// name alone is reversed by its lit bar. The eleven names F000.TXT to
// F010.TXT all start with F, so the first cell of each is the glyph of F,
// plain or complemented.
TEST(HercFiles, TheFileListReversesOnlyTheChosenName) {
  struct Case {
    const char* name;
    std::vector<KeyStroke> moves;
    int column, row;  // of the chosen name
  };
  const Case cases[] = {
      {"the first name", {}, 1, 1},
      {"one row down", {kDown}, 1, 2},
      {"the second column", {kRight}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HercFiles rig;
    FilesFixture& f = rig.f;
    std::filesystem::create_directories(f.Host("d/LIST"));
    for (int i = 0; i <= 10; ++i) f.Put("d/LIST/F0" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TXT", "");
    std::vector<Step> steps = Typed("d:\\list\\");
    steps.push_back(Press(kEnter));
    for (const KeyStroke& k : c.moves) steps.push_back(Press(k));
    steps.insert(steps.end(), {kLook, Press(kEsc), Press(kEsc)});
    IdleSteps user(f.machine, f.clock, steps);
    f.machine.panel().SetHooks(&user);
    EXPECT_EQ(LoadDocument(f.p.console, f.p.files), 0);
    f.machine.panel().SetHooks(&f.typist);
    ASSERT_EQ(user.looks.size(), 1u);

    const Page& list = user.looks.front();
    std::string wrong;  // the first name cell that is not as it should be
    for (int k = 0; k <= 10 && wrong.empty(); ++k) {  // column by column, nine names each
      const int column = k / 9 + 1, row = k % 9 + 1;
      const int y = 20 * row + 116, col = 16 * column - 9;
      const bool chosen = column == c.column && row == c.row;
      for (int r = 0; r < 20 && wrong.empty(); ++r) {
        const uint8_t glyph = f.p.display.font[size_t('F' * 20 + r)];
        if (list[size_t((y + r) * kColumns + col)] != (chosen ? uint8_t(~glyph) : glyph))
          wrong = "name " + std::to_string(k) + (chosen ? " (chosen)" : "") + ", glyph row " + std::to_string(r);
      }
    }
    EXPECT_EQ(wrong, "");
  }
}

// The Load File screen draws no line of its own: line 41, between the
// separator on line 40 and the work area, stays dark at the prompt and on
// the editor screen that follows, and line 344 shows the work area's
// pattern 2 as line 342 does.
TEST(HercFiles, TheLoadFileScreenDrawsNoLineAtTheWorkAreasEdges) {
  HercFiles rig;
  FilesFixture& f = rig.f;
  f.Put("c/DOC.TXT", kFiveLines);
  std::vector<Step> steps = {kLook};
  for (const Step& s : Typed("doc.txt")) steps.push_back(s);
  steps.push_back(Press(kEnter));
  IdleSteps user(f.machine, f.clock, steps);
  f.machine.panel().SetHooks(&user);
  ASSERT_EQ(LoadDocument(f.p.console, f.p.files), 1);
  f.machine.panel().SetHooks(&f.typist);
  ASSERT_EQ(user.looks.size(), 1u);
  DrawEditorScreen(f.p);
  const Page pages[] = {user.looks.front(), OfCard(f.machine, 1)};

  struct Case {
    const char* name;
    int page;  // 0 the prompt, 1 the editor screen
    int line;
    int like;  // the line it must equal, -1 for all dark
  };
  const Case cases[] = {
      {"the prompt, line 41", 0, 41, -1},
      {"the prompt, line 344", 0, 344, 342},
      {"the editor screen, line 41", 1, 41, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Page& page = pages[c.page];
    int wrong = -1;  // the first column that differs
    for (int col = kColumns - 1; col >= 0; --col)
      if (page[size_t(c.line * kColumns + col)] != (c.like < 0 ? 0 : page[size_t(c.like * kColumns + col)]))
        wrong = col;
    EXPECT_EQ(wrong, -1);
  }
}

}  // namespace
}  // namespace speller::test
