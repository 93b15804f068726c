// The editing window: background, document lines cut by cells with their end
// markers, marks drawn by band, empty rows and the cursor bar.
#include "console/keyboard_input.h"
#include "display_fixture.h"

namespace speller::test {
namespace {

// Three different colours, so that a byte the code cleared (kPaper) can be told from one it never
// touched (kOld).
constexpr uint8_t kInk = 14, kPaper = 1, kOld = 6;

class WindowTest : public DisplayTest {
 protected:
  // The whole screen starts in kOld, and drawing then uses kInk on kPaper. Any kOld found after a
  // call therefore marks a place that call left alone.
  WindowTest() {
    p.display.ClearScreen(kOld);
    p.display.SetTextColour(kInk);
    p.display.settings.textBackground = kPaper;
  }
  // First screen line of a text row. Rows count from 1 and are 20 lines high: row 1 starts at 44,
  // row 21 at 444.
  int Top(int row) { return 44 + 20 * (row - 1); }
  void ExpectCell(int row, int col, std::initializer_list<uint8_t> glyphs) {
    for (int r = 0; r < 20; ++r) ExpectByte(Top(row) + r, col, Ink(glyphs, r), kInk, kPaper);
  }
  void ExpectBlank(int row, int col) {
    for (int r = 0; r < 20; ++r) ExpectByte(Top(row) + r, col, 0, kInk, kPaper);
  }
  // Column 78: the marker's rows 9..15 on lines 10..16; the other lines are
  // as they were (kOld) unless the row cleared them (kPaper).
  void ExpectMarker(int row, uint8_t marker, uint8_t other) {
    for (int r = 0; r < 20; ++r) {
      if (r >= 10 && r <= 16)
        ExpectByte(Top(row) + r, 78, Row(marker, r - 1), kInk, kPaper);
      else
        ExpectByte(Top(row) + r, 78, 0, kInk, other);
    }
  }
};

// Makes n cells from n bytes: the values run from 0xA1 to 0xC8 and repeat after 40, all of them
// consonants that take a cell of their own, none a mark. The terminator comes on top of n.
std::vector<uint8_t> Cells(int n) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; ++i) v.push_back(uint8_t(0xA1 + i % 40));
  v.push_back(0);
  return v;
}

struct RowCase {
  const char* name;
  std::vector<uint8_t> text;
  uint8_t flags;
  int16_t leftColumn;
  int shown;         // cells drawn, from the first byte shown
  uint8_t marker;    // '<', '+' or 0 for none
};

class DocumentLineTest : public WindowTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(DocumentLineTest, ShowsItsCellsAndEndMarker) {
  const RowCase& c = GetParam();
  auto line = MakeLine(c.text, c.flags);
  p.editor.leftColumn = c.leftColumn;
  p.display.DrawDocumentLine(line.get(), 5, p.editor.leftColumn);
  // Which byte opens cell leftColumn: count spacing bytes.
  std::vector<uint8_t> spacing;
  // Marks take no cell, so leaving them out gives a list in which index leftColumn - 1 is the
  // first cell shown. With leftColumn 3 that is spacing[2], drawn in byte column 2.
  for (uint8_t b : c.text)
    if (b != 0 && IsSpacingGlyph(b)) spacing.push_back(b);
  for (int i = 0; i < c.shown; ++i) ExpectCell(5, 2 + i, {spacing[size_t(c.leftColumn - 1 + i)]});
  // Cells can fill columns 2 to 76. In the '+' cases all 75 are used, so this loop sees only
  // column 77, which such a row leaves as it was. A row whose text ends in view is cleared up to
  // the marker instead.
  for (int col = 2 + c.shown; col <= 77; ++col) {
    if (c.marker == '+') {
      for (int r = 0; r < 20; ++r) ExpectByte(Top(5) + r, col, 0, kInk, kOld);  // untouched
    } else {
      ExpectBlank(5, col);
    }
  }
  // The marker column follows the same split: around '+' the old colour remains, around '<' it is
  // cleared, and a soft end that fits leaves it blank.
  if (c.marker)
    ExpectMarker(5, c.marker, c.marker == '+' ? kOld : kPaper);
  else
    ExpectBlank(5, 78);
  // Columns 0, 1 and 79 and the rows around are not touched.
  for (int col : {0, 1, 79}) ExpectByte(Top(5) + 7, col, 0, kInk, kOld);
  ExpectByte(Top(5) - 1, 40, 0, kInk, kOld);
  ExpectByte(Top(5) + 20, 40, 0, kInk, kOld);
}

// The cases sit on both sides of the 75-cell limit. From 80 cells, leftColumn 3 leaves 78, so '+'
// shows; leftColumn 6 leaves exactly 75 and the end marker appears. A soft end hides '<' but not
// '+', as the 76-cell pair shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentLineTest,
    ::testing::Values(RowCase{"SeventyFiveHard", Cells(75), 0, 1, 75, '<'},
                      RowCase{"SeventyFiveSoft", Cells(75), kSoftEnd, 1, 75, 0},
                      RowCase{"SeventySixHard", Cells(76), 0, 1, 75, '+'},
                      RowCase{"SeventySixSoft", Cells(76), kSoftEnd, 1, 75, '+'},
                      RowCase{"ShortLine", Cells(3), 0, 1, 3, '<'},
                      RowCase{"LeftColumnPastTheEnd", Cells(3), 0, 10, 0, '<'},
                      RowCase{"LeftColumnPastTheEndSoft", Cells(3), kSoftEnd, 10, 0, 0},
                      RowCase{"ScrolledByTwo", Cells(80), 0, 3, 75, '+'},
                      RowCase{"ScrolledToTheEnd", Cells(80), 0, 6, 75, '<'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ScrollSkipsWholeCellsWithTheirMarks) {
  // ก ี ข ค with leftColumn 3: ก with its mark and ข are skipped.
  auto line = MakeLine(Bytes({kKoKai, kSaraIi, kKhoKhai, kKhoKhwai}));
  p.editor.leftColumn = 3;
  p.display.DrawDocumentLine(line.get(), 1, p.editor.leftColumn);
  ExpectCell(1, 2, {kKhoKhwai});
  ExpectBlank(1, 3);
  ExpectMarker(1, '<', kPaper);
}

TEST_F(WindowTest, MarksDrawOnlyTheirBandOfTheCell) {
  // ก with an above mark and a below mark: rows 0..6 and 17..19 only.
  auto line = MakeLine(Bytes({kKoKai, kSaraIi, kMaiEk, kSaraU}));
  p.display.DrawDocumentLine(line.get(), 2, p.editor.leftColumn);
  for (int r = 0; r < 20; ++r) {
    // The base glyph supplies all 20 rows. Marks are merged into it with OR, and both above marks
    // share the same band, so neither may erase the other or the base.
    uint8_t ink = Row(kKoKai, r);
    if (r <= 6) ink |= Row(kSaraIi, r) | Row(kMaiEk, r);
    if (r >= 17) ink |= Row(kSaraU, r);
    ExpectByte(Top(2) + r, 2, ink, kInk, kPaper);
  }
}

TEST_F(WindowTest, MarkBeforeTheFirstCellIsNotDrawn) {
  // The mark has no cell to join. It must neither spill into column 1 nor take up column 2, where
  // the consonant belongs.
  auto line = MakeLine(Bytes({kMaiEk, kKoKai}));
  p.display.DrawDocumentLine(line.get(), 3, p.editor.leftColumn);
  ExpectCell(3, 2, {kKoKai});
  for (int r = 0; r < 20; ++r) ExpectByte(Top(3) + r, 1, 0, kInk, kOld);
}

TEST_F(WindowTest, MarkAfterTheLastVisibleCellIsStillMerged) {
  // The mark follows the 75th cell, text[74], drawn in column 2 + 74 = 76. Drawing therefore
  // cannot stop as soon as the last cell is placed: it has to go on to the next spacing byte, here
  // a 76th cell that is not drawn but brings up '+'. The old terminator is removed first so the
  // text can go on.
  std::vector<uint8_t> text = Cells(75);
  text.pop_back();
  text.push_back(kMaiEk);
  text.push_back(kKoKai);
  text.push_back(0);
  auto line = MakeLine(text);
  p.display.DrawDocumentLine(line.get(), 6, p.editor.leftColumn);
  for (int r = 0; r < 20; ++r)
    ExpectByte(Top(6) + r, 76, uint8_t(Row(text[74], r) | (r <= 6 ? Row(kMaiEk, r) : 0)), kInk, kPaper);
  ExpectMarker(6, '+', kOld);
}

TEST_F(WindowTest, RowsOutsideTheWindowAndNullLinesDrawNothing) {
  auto line = MakeLine(Cells(10));
  const auto before = card().Picture();
  const auto offscreen = OffScreen();
  for (int16_t row : {0, 22, -1, 1000}) {
    p.display.DrawDocumentLine(line.get(), row, p.editor.leftColumn);
    p.display.DrawEmptyRow(row);
  }
  p.display.DrawDocumentLine(nullptr, 1, p.editor.leftColumn);
  EXPECT_EQ(card().Picture(), before);
  EXPECT_EQ(OffScreen(), offscreen);
}

// A block whose terminator is missing is read only to its end.
TEST_F(WindowTest, LineWithoutTerminatorStopsAtTheEndOfItsBlock) {
  auto line = std::make_unique<LineRecord>();
  // All three bytes of the block are text, so only the capacity can end the line. It must then
  // look like a normal short line: three cells, cleared space and the '<' marker.
  line->capacity = 3;
  line->text = std::make_unique<uint8_t[]>(3);
  for (int i = 0; i < 3; ++i) line->text[size_t(i)] = uint8_t(kKoKai + i);
  p.display.DrawDocumentLine(line.get(), 1, p.editor.leftColumn);
  for (int i = 0; i < 3; ++i) ExpectCell(1, 2 + i, {uint8_t(kKoKai + i)});
  ExpectBlank(1, 5);
  ExpectMarker(1, '<', kPaper);
}

TEST_F(WindowTest, EmptyRowHasOnlyTheDot) {
  p.display.DrawEmptyRow(7);
  for (int col = 2; col <= 77; ++col) ExpectBlank(7, col);
  for (int r = 0; r < 20; ++r) {
    // The dot keeps its own glyph rows, 14 and 15, unlike the line markers, which are drawn one
    // line lower than in the font.
    const uint8_t ink = (r == 14 || r == 15) ? Row('.', r) : 0;
    ExpectByte(Top(7) + r, 78, ink, kInk, kPaper);
  }
  for (int col : {0, 1, 79}) ExpectByte(Top(7) + 3, col, 0, kInk, kOld);
}

TEST_F(WindowTest, WindowBackgroundHasSideLinesAndBlackDots) {
  p.display.DrawWindowBackground(0);
  for (int y : {42, 43, 300, 477}) {
    EXPECT_EQ(Pixel(0, y), kInk);
    EXPECT_EQ(Pixel(639, y), kInk);
    EXPECT_EQ(Pixel(1, y), kPaper);
    const uint8_t dot = (y & 1) ? 0 : kPaper;
    EXPECT_EQ(Pixel(2, y), dot) << y;
    EXPECT_EQ(Pixel(638, y), dot) << y;
    ExpectArea(3, y, 637, y, kPaper);
  }
  ExpectArea(0, 41, 639, 41, kOld);
  ExpectArea(0, 478, 639, 478, kOld);
  // Drawing black dots must not leave the colour setting changed for later text.
  EXPECT_EQ(p.display.settings.textColour, kInk);
  // Pattern 2 inside: the checkerboard of FillRect.
  p.display.DrawWindowBackground(2);
  EXPECT_EQ(Pixel(4, 100), kPaper);  // even line 0x55: pixel 4 is bit 3 = 0
  EXPECT_EQ(Pixel(5, 100), kInk);
  EXPECT_EQ(Pixel(4, 101), kInk);
}

TEST_F(WindowTest, CursorBarHeights) {
  struct {
    uint16_t top, height;
  } shapes[] = {{4, 12}, {16, 2}};
  // An empty row gives the bar a plain paper background, so the expected colours need no glyph
  // ink.
  p.display.DrawEmptyRow(3);
  p.editor.cursorRow = 3;
  p.editor.leftColumn = 5;
  p.editor.cursorColumn = 10;  // window column 10 - 5 + 2 = 7
  clock.Advance(1000);
  for (auto s : shapes) {
    p.keys.cursorTop = s.top;
    p.keys.cursorHeight = s.height;
    // Starting from hidden makes the first toggle draw the bar and the second remove it.
    p.keys.cursorVisible = 0;
    ToggleCursor(p.console);
    for (int r = 0; r < 20; ++r) {
      const bool bar = r >= s.top && r < s.top + s.height;
      ExpectByte(Top(3) + r, 7, 0, kInk, bar ? (kPaper ^ 15) : kPaper);
      ExpectByte(Top(3) + r, 6, 0, kInk, kPaper);
      ExpectByte(Top(3) + r, 8, 0, kInk, kPaper);
    }
    EXPECT_EQ(p.keys.cursorVisible, 1);
    EXPECT_EQ(p.keys.blinkDeadline, machine.pc().TickCount() + 2);
    // Inverting again gives 14 ^ 15 = 1, so the background returns without a saved copy. This
    // holds only while position and shape are the same for both toggles.
    ToggleCursor(p.console);
    EXPECT_EQ(p.keys.cursorVisible, 0);
    for (int r = 0; r < 20; ++r) ExpectByte(Top(3) + r, 7, 0, kInk, kPaper);
  }
}

}  // namespace
}  // namespace speller::test
