// The Hercules build's drawing: cells on interleaved lines, the four glyph
// writers, the 90-column cut, lines and outlines lit or dark, the window rows
// with their markers in column 83, and the mode programming.
#include <gtest/gtest.h>

#include "console/keyboard_input.h"
#include "display/font.h"
#include "display/herc_driver.h"
#include "herc_fixture.h"

namespace speller::test {
namespace {

TEST_F(HercTest, ModeChangesProgramTheCrtAndTheModeControl) {
  struct Case {
    int kind, result;
    uint8_t mode;
    uint8_t crtc0, crtc9;  // a register of each table
    bool graphics;
    int shown;
  };
  const Case cases[] = {
      {0, 0, 0x0A, 0x35, 0x03, true, 0},
      {1, 0, 0x8A, 0x35, 0x03, true, 1},
      {2, 0, 0x28, 0x61, 0x0D, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(herc::SetHerculesMode(p.pc, c.kind), c.result);
    EXPECT_EQ(card().modeControl(), c.mode);
    EXPECT_EQ(card().config(), 3);
    EXPECT_EQ(card().CrtcRegister(0), c.crtc0);
    EXPECT_EQ(card().CrtcRegister(9), c.crtc9);
    EXPECT_EQ(card().graphics(), c.graphics);
    if (c.graphics) {
      EXPECT_EQ(card().shownPage(), c.shown);
    }
  }
  // Another kind writes only the configuration port.
  herc::SetHerculesMode(p.pc, 1);
  machine.pc().Out(0x3BF, 0);
  EXPECT_EQ(herc::SetHerculesMode(p.pc, 3), -1);
  EXPECT_EQ(card().config(), 3);
  EXPECT_EQ(card().modeControl(), 0x8A);
}

TEST_F(HercTest, EnterGraphicsModeShowsPageOneDarkWithFifteenWindowRows) {
  EXPECT_TRUE(card().graphics());
  EXPECT_EQ(card().shownPage(), 1);
  EXPECT_EQ(LitCount(), 0);
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(p.display.windowRowTable[size_t(k)], 44 + 20 * (k - 1));
}

TEST_F(HercTest, CellsCrossTheBanksFromAnyTopLine) {
  // Line 82 starts in bank 2, line 19 in bank 3: every line of the cell must
  // land at the card's own address for it.
  for (int top : {82, 19, 44}) {
    SCOPED_TRACE(top);
    p.display.DrawChar(int16_t(top), 30, 0, kKoKai);
    for (int r = 0; r < 20; ++r) ASSERT_EQ(Byte(top + r, 30), Row(kKoKai, r)) << "row " << r;
    // Nothing outside the cell's column on its lines, nor on the lines around it.
    EXPECT_EQ(Byte(top - 1, 30), 0);
    EXPECT_EQ(Byte(top + 20, 30), 0);
    EXPECT_EQ(Byte(top + 5, 29), 0);
    EXPECT_EQ(Byte(top + 5, 31), 0);
    p.display.ClearScreen(0);
  }
}

TEST_F(HercTest, TheFourGlyphWriters) {
  struct Case {
    const char* name;
    uint8_t before;
    uint8_t b;
    int16_t highlight;
    uint8_t (*expect)(uint8_t before, uint8_t row);
  };
  const Case cases[] = {
      {"opaque", 0x5A, kKoKai, 0, [](uint8_t, uint8_t row) { return row; }},
      {"opaque highlighted", 0x5A, kKoKai, 1, [](uint8_t, uint8_t row) { return uint8_t(~row); }},
      {"any other flag is highlight", 0x5A, kKoKai, 7, [](uint8_t, uint8_t row) { return uint8_t(~row); }},
      {"merge", 0x5A, kMaiEk, 0, [](uint8_t before, uint8_t row) { return uint8_t(before ^ row); }},
      {"merge highlighted", 0xFF, kMaiEk, 1, [](uint8_t before, uint8_t row) { return uint8_t(before & ~row); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(62, 81, 10, 10, c.before);
    p.display.DrawChar(62, 10, c.highlight, c.b);
    for (int r = 0; r < 20; ++r) ASSERT_EQ(Byte(62 + r, 10), c.expect(c.before, Row(c.b, r))) << "row " << r;
  }
  // The bold writer takes the emboldened rows.
  p.display.DrawCharBold(62, 12, 0, kKhoKhai);
  for (int r = 0; r < 20; ++r) ASSERT_EQ(Byte(62 + r, 12), uint8_t(Row(kKhoKhai, r) | (Row(kKhoKhai, r) >> 1)));
}

TEST_F(HercTest, DrawTextStopsAtColumnNinety) {
  const std::vector<uint8_t> ten(10, kKhoKhwai);
  std::vector<uint8_t> text = ten;
  text.push_back(0);
  p.display.DrawText(100, 85, 0, text.data());
  int ink = 0;
  for (int c = 85; c <= 89; ++c)
    for (int r = 0; r < 20; ++r) ASSERT_EQ(Byte(100 + r, c), Row(kKhoKhwai, r)) << "column " << c;
  for (int r = 0; r < 20; ++r) ink += __builtin_popcount(Row(kKhoKhwai, r));
  // Five cells and nothing else: no cell wrapped onto a following line.
  EXPECT_EQ(LitCount(), 5 * ink);
}

TEST_F(HercTest, OutlinesAreLitOnDarkOrDarkOnLit) {
  // Flag 0 on the dark screen: a lit outline.
  p.display.DrawOutline(60, 16, 64, 30, 0);
  for (int x = 16; x < 80; ++x) {
    ASSERT_EQ(Pixel(x, 60), 1);
    ASSERT_EQ(Pixel(x, 89), 1);
  }
  for (int y = 60; y < 90; ++y) {
    ASSERT_EQ(Pixel(16, y), 1);
    ASSERT_EQ(Pixel(79, y), 1);
  }
  EXPECT_EQ(Pixel(17, 61), 0);
  EXPECT_EQ(LitCount(), 2 * 64 + 2 * 28);
  // Flag 1 on a lit box: a dark outline, the inside still lit.
  p.display.ClearScreen(0);
  p.display.FillRect(120, 160, 200, 40, 1);
  p.display.DrawOutline(120, 160, 200, 40, 1);
  EXPECT_EQ(Pixel(160, 130), 0);
  EXPECT_EQ(Pixel(359, 130), 0);
  EXPECT_EQ(Pixel(200, 120), 0);
  EXPECT_EQ(Pixel(200, 159), 0);
  EXPECT_EQ(Pixel(161, 121), 1);
  EXPECT_EQ(LitCount(), 198 * 38);
}

TEST_F(HercTest, LinePatternsSetEveryPixelOfTheirExtent) {
  struct Case {
    int16_t pattern;
    int y;
    uint8_t expect;  // the bits of a whole byte of the line
  };
  const Case cases[] = {
      {0, 150, 0xFF},  // lit
      {1, 151, 0x00},  // dark, even over lit pixels
      {2, 152, 0x55},  // even line of the checkerboard
      {2, 153, 0xAA},  // odd line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    p.display.FillRect(int16_t(c.y), 0, 720, 1, 1);
    p.display.DrawHLine(int16_t(c.y), 16, 64, c.pattern);
    for (int col = 2; col < 10; ++col) ASSERT_EQ(Byte(c.y, col), c.expect) << "column " << col;
    EXPECT_EQ(Byte(c.y, 1), 0xFF);  // outside the line: as before
    EXPECT_EQ(Byte(c.y, 10), 0xFF);
  }
  // A vertical line with pattern 2 alternates too.
  p.display.FillRect(200, 0, 720, 4, 1);
  p.display.DrawVLine(200, 701, 4, 2);
  EXPECT_EQ(Pixel(701, 200) + Pixel(701, 201), 1);
  EXPECT_NE(Pixel(701, 200), Pixel(701, 201));
}

TEST_F(HercTest, BoxFrameIsOneLineAtTopAndBottomAndTwoAtTheSides) {
  p.display.DrawBox(100, 200, 100, 40, 1, 1);
  EXPECT_EQ(Pixel(250, 100), 0);
  EXPECT_EQ(Pixel(250, 101), 1);
  EXPECT_EQ(Pixel(250, 139), 0);
  EXPECT_EQ(Pixel(250, 138), 1);
  EXPECT_EQ(Pixel(200, 120), 0);
  EXPECT_EQ(Pixel(201, 120), 0);
  EXPECT_EQ(Pixel(202, 120), 1);
  EXPECT_EQ(Pixel(298, 120), 0);
  EXPECT_EQ(Pixel(299, 120), 0);
  EXPECT_EQ(Pixel(297, 120), 1);
}

class HercRowTest : public HercTest {
 protected:
  static constexpr int kRow = 3, kTop = 84;  // window row 3 starts on line 84
};

TEST_F(HercRowTest, DocumentLinesFillColumnsSixToEightyTwoWithTheirMarker) {
  struct Case {
    const char* name;
    int cells;
    uint8_t flags;
    int drawn;      // cells in columns 6..
    uint8_t marker; // 0: none
  };
  const Case cases[] = {
      {"77 cells, hard end", 77, 0, 77, '<'},
      {"77 cells, soft end", 77, kSoftEnd, 77, 0},
      {"78 cells", 78, 0, 77, '+'},
      {"short", 3, 0, 3, '<'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(kTop, kTop + 19, 0, 89, 0x99);  // whatever lay there before
    auto line = MakeLine(std::vector<uint8_t>(size_t(c.cells), kKoKai), c.flags);
    p.display.DrawDocumentLine(line.get(), kRow, p.editor.leftColumn);
    for (int col = 6; col < 6 + c.drawn; ++col)
      for (int r = 0; r < 20; ++r) ASSERT_EQ(Byte(kTop + r, col), Row(kKoKai, r)) << "column " << col;
    // The rest of the row up to column 83 is dark, past the text.
    if (c.marker != '+') {
      for (int col = 6 + c.drawn; col <= 82; ++col)
        for (int r = 0; r < 20; ++r) ASSERT_EQ(Byte(kTop + r, col), 0) << "column " << col;
    }
    for (int r = 9; r <= 15; ++r) ASSERT_EQ(Byte(kTop + r, 83), c.marker ? Row(c.marker, r) : 0) << "row " << r;
    // Above and below the marker: cleared at the end of the text, kept by "+".
    EXPECT_EQ(Byte(kTop + 5, 83), c.marker == '+' ? 0x99 : 0);
    EXPECT_EQ(Byte(kTop + 5, 5), 0x99);  // column 5 untouched without a leading mark
    EXPECT_EQ(Byte(kTop + 5, 84), 0x99);
  }
}

TEST_F(HercRowTest, MarksAreOredAndALeadingMarkGoesToColumnFive) {
  Fill(kTop, kTop + 19, 0, 89, 0x80);
  // A mark as the very first byte, then a cell with an above and a below mark.
  auto line = MakeLine({kMaiEk, kKoKai, kSaraIi, kSaraU}, 0);
  p.display.DrawDocumentLine(line.get(), kRow, p.editor.leftColumn);
  for (int r = 0; r < 7; ++r) ASSERT_EQ(Byte(kTop + r, 5), uint8_t(0x80 | Row(kMaiEk, r))) << "row " << r;
  for (int r = 7; r < 20; ++r) ASSERT_EQ(Byte(kTop + r, 5), 0x80) << "row " << r;
  for (int r = 0; r < 20; ++r) {
    uint8_t want = Row(kKoKai, r);
    if (r < 7) want |= Row(kSaraIi, r);
    if (r >= 17) want |= Row(kSaraU, r);
    ASSERT_EQ(Byte(kTop + r, 6), want) << "row " << r;
  }
}

TEST_F(HercRowTest, EmptyRowIsDarkWithTheMiddleDotInColumn83) {
  Fill(kTop, kTop + 19, 0, 89, 0x99);
  p.display.DrawEmptyRow(kRow);
  for (int r = 0; r < 20; ++r) {
    for (int col = 6; col <= 82; ++col) ASSERT_EQ(Byte(kTop + r, col), 0);
    ASSERT_EQ(Byte(kTop + r, 83), r == 14 || r == 15 ? 0x18 : 0) << "row " << r;
    ASSERT_EQ(Byte(kTop + r, 5), 0x99);
  }
}

TEST_F(HercTest, InvertCellsHasNoColumnLimitAndCursorFollowsTheInputLanguage) {
  p.display.InvertCells(100, 80, 10);
  for (int col = 80; col < 90; ++col) EXPECT_EQ(Byte(119, col), 0xFF) << col;
  EXPECT_EQ(Byte(120, 80), 0);
  p.display.InvertCells(100, 80, 10);
  EXPECT_EQ(LitCount(), 0);

  p.editor.cursorRow = 2;  // line 64
  p.editor.cursorColumn = 4;
  p.editor.leftColumn = 1;
  for (uint8_t thai : {1, 0}) {
    SCOPED_TRACE(int(thai));
    p.keys.thaiInput = thai;
    ToggleCursor(p.console);
    const int first = thai ? 4 : 16, last = thai ? 15 : 17;
    for (int r = 0; r < 20; ++r) ASSERT_EQ(Byte(64 + r, 9), r >= first && r <= last ? 0xFF : 0) << r;
    EXPECT_EQ(LitCount(), 8 * (last - first + 1));
    ToggleCursor(p.console);
    EXPECT_EQ(LitCount(), 0);
  }
}

TEST_F(HercTest, FieldShiftsMoveColumns45To72) {
  for (int col = 44; col <= 73; ++col) Fill(82, 101, col, col, uint8_t(col));
  p.display.ShiftFieldLeft();
  for (int col = 45; col <= 71; ++col) ASSERT_EQ(Byte(90, col), uint8_t(col + 1));
  EXPECT_EQ(Byte(90, 72), 72);
  EXPECT_EQ(Byte(90, 44), 44);
  p.display.ShiftFieldRight();
  EXPECT_EQ(Byte(90, 45), 0xFF);
  for (int col = 46; col <= 72; ++col) ASSERT_EQ(Byte(90, col), uint8_t(col)) << col;
  EXPECT_EQ(Byte(90, 73), 73);
  EXPECT_EQ(Byte(81, 50), 0);
}

TEST_F(HercTest, WindowBackgroundHasLitEdgesAndDarkInnerPixels) {
  p.display.DrawWindowBackground(1);
  EXPECT_EQ(Byte(42, 0), 0xBF);
  EXPECT_EQ(Byte(345, 89), 0xFD);
  EXPECT_EQ(Byte(200, 44), 0xFF);
  EXPECT_EQ(Byte(41, 44), 0);
  EXPECT_EQ(Byte(346, 44), 0);
  p.display.DrawWindowBackground(0);
  EXPECT_EQ(Byte(100, 0), 0x80);
  EXPECT_EQ(Byte(100, 89), 0x01);
  EXPECT_EQ(Byte(100, 5), 0);
}

TEST_F(HercTest, BigDigitsAreDarkOnALitBlockAtLine132) {
  p.display.DrawBigNumber(7);
  for (int i = 0; i < 18; ++i) {
    const uint16_t row = DigitBitmaps[7][size_t(i)];
    ASSERT_EQ(Byte(132 + i, 48), uint8_t(row >> 8));
    ASSERT_EQ(Byte(132 + i, 49), uint8_t(row & 0xFF));
  }
  EXPECT_EQ(Byte(131, 48), 0);
  EXPECT_EQ(Byte(150, 48), 0);
}

}  // namespace
}  // namespace speller::test
