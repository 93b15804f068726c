// A window row or a counter digit asked to show what it shows already is left
// alone; anything that changes what it would show, or a write into its lines,
// has it drawn again. Each case runs on a display that uses what it knows and
// on one that draws every time: the planes must come out the same, and the
// second draw must write nothing exactly when nothing changed.
#include <functional>

#include "display/vga_driver.h"
#include "display_fixture.h"
#include "herc_fixture.h"
#include "text/line_record.h"

namespace speller::test {
namespace {

// One machine with the program on it, set up the same way each time, so that two of one build
// differ only in whether the display uses what it knows of the rows shown. The tests take a pair
// through the same steps and compare the memory of the cards.
struct Screen {
  explicit Screen(Build build, bool known) : config(Config(build)), machine(config, clock), p(machine.pc(), build) {
    for (int c = 0; c < 256; ++c)
      for (int r = 0; r < 20; ++r) p.display.font[size_t(c * 20 + r)] = SyntheticRow(uint8_t(c), r);
    // Set ahead of the first drawing, so that nothing is drawn under the other setting.
    p.display.shown.enabled = known;
    p.display.EnterGraphicsMode();
    p.display.FillWindowRowTable();
    p.display.settings.textColour = 14;
    p.display.settings.textBackground = 1;
  }
  static MachineConfig Config(Build build) { return build == Build::Hercules ? MonochromeConfig() : MachineConfig{}; }
  uint64_t Writes() { return p.profile.build == Build::Vga ? machine.vga().writes() : machine.hercules().writes(); }
  // Both cards are compared whatever the build; the one not in use must match as well.
  bool SameMemory(Screen& o) {
    return std::ranges::equal(machine.vga().Planes(), o.machine.vga().Planes()) &&
           std::ranges::equal(machine.hercules().Memory(), o.machine.hercules().Memory());
  }
  // Members are built in this order: the machine takes the config and the clock, and the program
  // takes the machine's pc.
  VirtualClock clock;
  MachineConfig config;
  Machine machine;
  Program p;
};

// Thai cells with marks; long enough to go on past the window when asked.
std::unique_ptr<LineRecord> Line(int cells, uint8_t flags = 0) {
  // Marks come on top of the count of cells: 30 cells make 30 + 10 + 8 = 48 bytes and 90 cells
  // make 143. Byte 130 of those lies in cell 81, counted from 0.
  std::vector<uint8_t> text;
  for (int i = 0; i < cells; ++i) {
    text.push_back(uint8_t(0xA1 + i % 40));
    if (i % 3 == 0) text.push_back(kSaraIi);
    if (i % 4 == 0) text.push_back(kSaraU);
  }
  return MakeLine(text, flags);
}

struct Case {
  const char* name;
  bool leftAlone;  // the second draw writes nothing
  std::function<void(Program&, LineRecord&, int16_t& left)> between;
  // 30 cells end inside the window, 90 run past its right edge; whether a change of the soft end
  // can be seen depends on that.
  int cells = 30;
};

TEST(ShownRows, ADocumentRowIsDrawnAgainOnlyWhenItWouldChange) {
  const Case cases[] = {
      {"nothing changed", true, [](Program&, LineRecord&, int16_t&) {}},
      {"text past the window's edge changed", true, [](Program&, LineRecord& l, int16_t&) { l.text[130] = 0xA5; }, 90},
      {"text colour", false, [](Program& p, LineRecord&, int16_t&) { p.display.settings.textColour = 12; }},
      {"text background", false, [](Program& p, LineRecord&, int16_t&) { p.display.settings.textBackground = 2; }},
      {"a colour parked in the upper bits only", true,
       [](Program& p, LineRecord&, int16_t&) { p.display.settings.textColour |= 0x30; }},
      {"a glyph of the font", false, [](Program& p, LineRecord&, int16_t&) { p.display.font[0xA3 * 20 + 5] ^= 0x42; }},
      {"a byte of the text", false, [](Program&, LineRecord& l, int16_t&) { l.text[4] = 0xB9; }},
      {"the soft end of a line that ends in the window", false,
       [](Program&, LineRecord& l, int16_t&) { l.flags ^= kSoftEnd; }},
      {"the soft end of a line that goes on past it", true,
       [](Program&, LineRecord& l, int16_t&) { l.flags ^= kSoftEnd; }, 90},
      {"the first column shown", false, [](Program&, LineRecord&, int16_t& left) { left = 3; }},
      {"a highlight over the row", false, [](Program& p, LineRecord&, int16_t&) { p.display.InvertCells(124, 10, 4); }},
      {"the cursor's bar in the row", false,
       [](Program& p, LineRecord&, int16_t&) { p.display.InvertCursor(5, 3, 4, 12, true); }},
      {"a band put back over it", false,
       [](Program& p, LineRecord&, int16_t&) {
         p.display.SaveScreenBand(0, 20);
         p.display.RestoreScreenBand();
         p.display.SaveScreenBand(120, 30);
         p.display.ClearScreen(3);
         p.display.RestoreScreenBand();
       }},
      {"a write in the row below only", true, [](Program& p, LineRecord&, int16_t&) { p.display.InvertCells(144, 10, 4); }},
      {"the mode set again", false, [](Program& p, LineRecord&, int16_t&) { p.display.EnterGraphicsMode(); }},
  };
  for (Build build : {Build::Vga, Build::Hercules}) {
    for (const Case& c : cases) {
      Screen known(build, true), drawn(build, false);
      // Each display needs a line of its own, since a step that flips a flag would undo itself if
      // run twice on one line.
      auto a = Line(c.cells), b = Line(c.cells);
      int16_t leftA = 1, leftB = 1;
      known.p.display.DrawDocumentLine(a.get(), 5, leftA);
      drawn.p.display.DrawDocumentLine(b.get(), 5, leftB);
      c.between(known.p, *a, leftA);
      c.between(drawn.p, *b, leftB);
      // Taken after the step between, so that its own writes don't count as drawing the row.
      const uint64_t before = known.Writes();
      known.p.display.DrawDocumentLine(a.get(), 5, leftA);
      drawn.p.display.DrawDocumentLine(b.get(), 5, leftB);
      const std::string what = std::string(c.name) + (build == Build::Vga ? " (VGA)" : " (Hercules)");
      EXPECT_TRUE(known.SameMemory(drawn)) << what;
      // The monochrome card draws the same whatever the colours.
      const bool colourOnly = std::string(c.name).starts_with("text ") && c.cells == 30;
      // The name picks out the two colour cases, so a new case of 30 cells whose name starts with
      // "text " would be taken for one. The case about text past the edge is kept out by its 90
      // cells.
      const bool leftAlone = c.leftAlone || (build == Build::Hercules && colourOnly);
      EXPECT_EQ(known.Writes() == before, leftAlone) << what;
    }
  }
}

TEST(ShownRows, EmptyRowsAndRowsDrawnOffTheScreen) {
  for (Build build : {Build::Vga, Build::Hercules}) {
    Screen known(build, true), drawn(build, false);
    for (Screen* s : {&known, &drawn}) s->p.display.DrawEmptyRow(7);
    uint64_t before = known.Writes();
    for (Screen* s : {&known, &drawn}) s->p.display.DrawEmptyRow(7);
    EXPECT_EQ(known.Writes(), before) << "an empty row drawn twice";
    // A document line in the same row is drawn.
    auto a = Line(10), b = Line(10);
    known.p.display.DrawDocumentLine(a.get(), 7, 1);
    drawn.p.display.DrawDocumentLine(b.get(), 7, 1);
    EXPECT_GT(known.Writes(), before);
    EXPECT_TRUE(known.SameMemory(drawn));
  }
  // A row drawn while RowTable points off the screen is not the screen's row.
  Screen known(Build::Vga, true), drawn(Build::Vga, false);
  auto a = Line(10), b = Line(10);
  for (Screen* s : {&known, &drawn}) {
    // While the table points elsewhere, the screen's row 3 stays as it was. Were the row noted as
    // shown, the next draw would be skipped and the line would be missing from the screen.
    vga::PointRowTableOffScreen(s->p.display);
    s->p.display.DrawDocumentLine((s == &known ? a : b).get(), 3, 1);
    vga::PointRowTableAtScreen(s->p.display);
  }
  const uint64_t before = known.Writes();
  known.p.display.DrawDocumentLine(a.get(), 3, 1);
  drawn.p.display.DrawDocumentLine(b.get(), 3, 1);
  EXPECT_GT(known.Writes(), before);
  EXPECT_TRUE(known.SameMemory(drawn));
}

TEST(ShownRows, CounterDigitsAreDrawnWhenTheyChange) {
  struct DigitCase {
    const char* name;
    std::function<void(Program&)> then;
    // 0 stands for no writes at all, not for a lower bound. Drawing 1234 afresh takes four digits,
    // so at least four writes.
    uint64_t fewestWrites;  // at least this many writes of the second step
    bool colourOnly = false;  // the monochrome card writes nothing then
  };
  const DigitCase cases[] = {
      {"the same number", [](Program& p) { p.display.DrawBigNumber(1234); }, 0},
      {"one more: only the units", [](Program& p) { p.display.UpdateBigNumber(1235); }, 1},
      {"the units again", [](Program& p) { p.display.UpdateBigNumber(1234); }, 0},
      {"another background", [](Program& p) {
         p.display.settings.textBackground = 12;
         p.display.DrawBigNumber(1234);
       }, 4, true},
      {"a fill over the counter", [](Program& p) {
         p.display.FillRect(120, 0, 640, 100, 0);
         p.display.DrawBigNumber(1234);
       }, 4},
  };
  for (Build build : {Build::Vga, Build::Hercules}) {
    for (const DigitCase& c : cases) {
      Screen known(build, true), drawn(build, false);
      for (Screen* s : {&known, &drawn}) s->p.display.DrawBigNumber(1234);
      // Taken before the step, unlike in the document row test, so the writes of a step's own fill
      // count too. The memory comparison is what shows that the digits came back over it.
      const uint64_t before = known.Writes();
      for (Screen* s : {&known, &drawn}) c.then(s->p);
      const std::string what = std::string(c.name) + (build == Build::Vga ? " (VGA)" : " (Hercules)");
      EXPECT_TRUE(known.SameMemory(drawn)) << what;
      if (c.fewestWrites == 0 || (c.colourOnly && build == Build::Hercules)) EXPECT_EQ(known.Writes(), before) << what;
      else EXPECT_GE(known.Writes() - before, c.fewestWrites) << what;
    }
  }
}

}  // namespace
}  // namespace speller::test
