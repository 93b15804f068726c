// Text cells: composition of marks, the cut at the right edge, bold rows,
// key caps and title text, checked pixel by pixel on the card.
#include "display_fixture.h"

namespace speller::test {
namespace {

struct Cell {
  int col;
  std::vector<uint8_t> glyphs;  // merged into the cell; the first one opaque if spacing
};

struct LayoutCase {
  const char* name;
  int col;
  std::vector<uint8_t> text;
  std::vector<Cell> cells;
  std::vector<int> untouched;  // columns that keep the old screen
};

class DrawTextTest : public DisplayTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DrawTextTest, LaysOutCells) {
  const LayoutCase& c = GetParam();
  p.display.ClearScreen(1);
  p.display.settings.textColour = 14;
  p.display.settings.textBackground = 2;
  const int y = 100;
  p.display.DrawText(y, int16_t(c.col), 0, c.text.data());
  for (const Cell& cell : c.cells) {
    const bool opaque = !(cell.glyphs[0] == kSaraIi || cell.glyphs[0] == kMaiEk);
    for (int r = 0; r < 20; ++r) {
      uint8_t ink = 0;
      for (uint8_t g : cell.glyphs) ink |= Row(g, r);
      ExpectByte(y + r, cell.col, ink, 14, opaque ? 2 : 1);
    }
  }
  for (int col : c.untouched)
    for (int r = 0; r < 20; ++r) ExpectByte(y + r, col, 0, 14, 1);
}

std::vector<uint8_t> Consonants(int n) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; ++i) v.push_back(uint8_t(0xA1 + i));
  v.push_back(0);
  return v;
}

std::vector<Cell> ConsonantCells(int from, int n) {
  std::vector<Cell> v;
  for (int i = 0; i < n; ++i) v.push_back({from + i, {uint8_t(0xA1 + i)}});
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextTest,
    ::testing::Values(
        // Twelve consonants from column 70: ten fit, in columns 70 to 79.
        LayoutCase{"CutAtColumn79", 70, Consonants(12), ConsonantCells(70, 10), {69}},
        // ก ี ่ า: the marks merge into the cell of ก, า opens the next.
        LayoutCase{"MarksMergeIntoCellBefore", 5, Bytes({kKoKai, kSaraIi, kMaiEk, kSaraAa}),
                   {{5, {kKoKai, kSaraIi, kMaiEk}}, {6, {kSaraAa}}}, {4, 7}},
        // A leading mark merges into the column left of the first cell.
        LayoutCase{"LeadingMarkGoesLeft", 10, Bytes({kMaiEk, kKoKai}), {{9, {kMaiEk}}, {10, {kKoKai}}}, {11}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, TextCutAtTheRightEdgeLeavesTheNextLineAlone) {
  p.display.ClearScreen(1);
  p.display.DrawText(100, 78, 0, Consonants(5).data());
  // Column 80 would be column 0 of the next line on the card.
  for (int r = 0; r < 21; ++r) ExpectByte(101 + r, 0, 0, 15, 1);
}

TEST_F(DisplayTest, DrawCharDrawsAtExactlyItsColumn) {
  p.display.ClearScreen(1);
  p.display.settings.textBackground = 2;
  p.display.DrawChar(60, 30, 0, kKoKai);
  p.display.DrawChar(60, 30, 0, kSaraIi);  // a mark merges into the same column
  for (int r = 0; r < 20; ++r) ExpectByte(60 + r, 30, Ink({kKoKai, kSaraIi}, r), 15, 2);
  for (int r = 0; r < 20; ++r) ExpectByte(60 + r, 31, 0, 15, 1);
}

TEST_F(DisplayTest, EmboldenedRowsDoNotSpillIntoTheNextCell) {
  struct {
    uint8_t row, bold;
  } cases[] = {{0x81, 0xC1}, {0x01, 0x01}, {0x80, 0xC0}, {0xAA, 0xFF}, {0x00, 0x00}};
  p.display.ClearScreen(1);
  p.display.settings.textBackground = 0;
  for (int i = 0; i < 5; ++i) p.display.font[size_t('A' * 20 + i)] = cases[i].row;
  p.display.DrawCharBold(200, 10, 0, 'A');
  for (int i = 0; i < 5; ++i) {
    ExpectByte(200 + i, 10, cases[i].bold, 15, 0);
    ExpectByte(200 + i, 11, 0, 15, 1);
  }
}

TEST_F(DisplayTest, BoldTextUsesBoldRowsForMarksToo) {
  p.display.ClearScreen(0);
  p.display.DrawTextBold(100, 20, 0, Bytes({kKoKai, kMaiEk}).data());
  for (int r = 0; r < 20; ++r) {
    const uint8_t ink = uint8_t(Row(kKoKai, r) | (Row(kKoKai, r) >> 1) | Row(kMaiEk, r) | (Row(kMaiEk, r) >> 1));
    ExpectByte(100 + r, 20, ink, 15, 0);
  }
}

TEST_F(DisplayTest, HighlightLeavesNoTraceOnceRedrawnNormally) {
  p.display.settings.textBackground = 2;
  p.display.settings.highlightBackground = 4;
  p.display.DrawChar(100, 10, 1, kKoKai);
  for (int r = 0; r < 20; ++r) ExpectByte(100 + r, 10, Row(kKoKai, r), 15, 4);
  p.display.DrawChar(100, 10, 0, kKoKai);
  for (int r = 0; r < 20; ++r) ExpectByte(100 + r, 10, Row(kKoKai, r), 15, 2);
}

TEST_F(DisplayTest, TextAfterAClearIsInTextColourNotTheClearingColour) {
  p.display.SetTextColour(14);
  p.display.settings.textBackground = 1;
  p.display.ClearScreen(4);
  p.display.DrawText(100, 10, 0, Bytes({kKoKai}).data());
  for (int r = 0; r < 20; ++r) ExpectByte(100 + r, 10, Row(kKoKai, r), 14, 1);
  EXPECT_EQ(p.display.settings.textColour, 14);
}

// The key cap frame, pixel by pixel: what its DrawHLine/DrawVLine calls make,
// over bold cells from column col + 1 (the top line crosses the cells).
TEST_F(DisplayTest, KeyCapFrameIsARoundedRectangleAroundBoldText) {
  p.display.ClearScreen(1);
  p.display.settings.textBackground = 3;
  p.display.SetTextColour(4);
  const int y = 75, col = 4, x0 = 8 * col, m = 8 * 3;
  p.display.DrawKeyCap(y, col, 0, Str("Esc"));
  auto frame = [&](int x, int l) {
    if ((l == y + 2 || l == y + 20) && x >= x0 + 4 && x <= x0 + m + 12) return true;
    if ((l == y + 3 || l == y + 19) && (x == x0 + 3 || x == x0 + 4 || x == x0 + m + 12 || x == x0 + m + 13))
      return true;
    return l >= y + 4 && l <= y + 18 && (x == x0 + 2 || x == x0 + 3 || x == x0 + m + 13 || x == x0 + m + 14);
  };
  for (int l = y - 2; l <= y + 22; ++l) {
    for (int x = x0 - 8; x < x0 + m + 24; ++x) {
      const int c = x / 8 - col - 1;
      const bool inCell = c >= 0 && c < 3 && l >= y && l < y + 20;
      uint8_t want = inCell ? 3 : 1;
      if (inCell && (Bold(uint8_t("Esc"[c]), l - y) & (0x80 >> (x & 7)))) want = 4;
      if (frame(x, l)) want = 4;
      ASSERT_EQ(Pixel(x, l), want) << x << "," << l;
    }
  }
}

// A key cap that reaches column 79 stops there, but its frame counts the
// byte it stopped at.
TEST_F(DisplayTest, KeyCapStopsAtColumn79) {
  p.display.ClearScreen(1);
  p.display.settings.textBackground = 3;
  p.display.DrawKeyCap(100, 76, 0, Str("ABCD"));
  for (int r = 4; r < 19; ++r) ExpectByte(100 + r, 79, 0, 15, 1);  // no cell at 79
  for (int r = 4; r < 19; ++r) ExpectByte(100 + r, 78, Bold('B', r), 15, 3);
  // n = 3 (A, B and the C it stopped at): the top line runs to x0 + 36, cut
  // at pixel 639; with n = 2 it would end at pixel 636.
  EXPECT_EQ(Pixel(639, 102), 15);
  EXPECT_EQ(Pixel(8 * 76 + 3, 102), 1);
  EXPECT_EQ(Pixel(8 * 76 + 4, 102), 15);
}

TEST_F(DisplayTest, TitleTextTakesTheTitleBandBoldOnBlack) {
  p.display.ClearScreen(0);
  // Something under the title that must be replaced by black.
  p.display.settings.textBackground = 5;
  p.display.FillRect(1, 80, 160, 19, 0);
  p.display.SetTextColour(15);
  p.display.DrawTitleText(11, Bytes({kKoKai, kSaraIi}).data());
  for (int r = 7; r <= 17; ++r) {
    ExpectByte(r - 3, 11, Emboldened(Row(kKoKai, r)), 15, 0);
    ExpectByte(r - 3, 12, Emboldened(Row(kSaraIi, r)), 15, 0);  // marks are not composed
  }
  for (int line : {1, 2, 3, 15, 16, 17, 18, 19}) ExpectByte(line, 11, 0, 15, 5);
}

}  // namespace
}  // namespace speller::test
