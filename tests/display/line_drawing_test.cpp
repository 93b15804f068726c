// Lines, fills, outlines and boxes: patterns by line parity, the exchange of
// line patterns 0 and 1, clipping, partly covered edge bytes and shadows.
#include "display_fixture.h"

namespace speller::test {
namespace {

struct LineCase {
  int pattern, y;
  uint8_t mask;  // pixels of one byte that take textColour
};

// Line pattern 0 is solid and 1 draws nothing, while for FillRect 0 gives only the background and
// 1 only the text colour, so a pattern number can't be passed from one to the other unchanged.
TEST_F(DisplayTest, HorizontalLinePatternsExchangeZeroAndOne) {
  const LineCase cases[] = {
      {0, 100, 0xFF}, {0, 101, 0xFF},  // 0: solid
      {1, 100, 0x00}, {1, 101, 0x00},  // 1: nothing
      {2, 100, 0x55}, {2, 101, 0xAA},  // 2: checkerboard by parity
      {3, 100, 0x22}, {3, 101, 0x88},  // 3: one pixel in four
  };
  for (const LineCase& c : cases) {
    p.display.ClearScreen(1);
    p.display.SetTextColour(12);
    // Start 80 and width 160 cover bytes 10 to 29 whole, so one mask serves for them and bytes 9
    // and 30 must stay untouched. Unset pixels are expected in 1, the cleared colour: a line
    // paints no background.
    p.display.DrawHLine(int16_t(c.y), 80, 160, int16_t(c.pattern));
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " line " << c.y);
    for (int col = 10; col < 30; ++col) ExpectByte(c.y, col, c.mask, 12, 1);
    ExpectByte(c.y, 9, 0, 12, 1);
    ExpectByte(c.y, 30, 0, 12, 1);
  }
}

TEST_F(DisplayTest, VerticalLineFollowsThePatternOfEachLine) {
  p.display.ClearScreen(1);
  p.display.SetTextColour(12);
  p.display.DrawVLine(100, 2, 6, 2);  // pixel 2 is set on odd lines only
  for (int y = 100; y < 106; ++y) EXPECT_EQ(Pixel(2, y), (y & 1) ? 12 : 1) << y;
  EXPECT_EQ(Pixel(2, 107), 1);
  p.display.DrawVLine(200, 5, 3, 0);
  for (int y = 200; y < 203; ++y) ExpectByte(y, 0, 0x04, 12, 1);
  EXPECT_EQ(Pixel(5, 203), 1);
}

TEST_F(DisplayTest, LinesAreCutAtTheRightAndBottomEdges) {
  p.display.ClearScreen(1);
  p.display.DrawHLine(100, 630, 50, 0);
  ExpectArea(630, 100, 639, 100, 15);
  ExpectArea(0, 101, 20, 101, 1);  // nothing wrapped to the next line
  p.display.DrawVLine(470, 10, 50, 0);
  ExpectArea(10, 470, 10, 479, 15);
  // 480 lines of 80 bytes end at 38400, and pixel 10 lies in byte 1 of a line. Colour 15 sets
  // every plane, so plane 0 is enough to show an overrun.
  EXPECT_EQ(card().PlaneByte(0, 38400 + 1), 0);  // nothing past the last line
}

TEST_F(DisplayTest, FillPatternTwoAtEvenAndOddLines) {
  p.display.ClearScreen(1);
  p.display.settings.textBackground = 2;
  p.display.SetTextColour(14);
  p.display.FillRect(100, 80, 2, 2, 2);
  EXPECT_EQ(Pixel(80, 100), 2);
  EXPECT_EQ(Pixel(81, 100), 14);
  EXPECT_EQ(Pixel(80, 101), 14);
  EXPECT_EQ(Pixel(81, 101), 2);
  // The rest of the byte and the lines around keep the old colour.
  ExpectArea(82, 100, 87, 101, 1);
  ExpectArea(80, 99, 87, 99, 1);
  ExpectArea(80, 102, 87, 102, 1);
}

TEST_F(DisplayTest, FillCoversExactlyItsRectangleWithPartlyCoveredEdges) {
  // The edges differ in kind: 147 + 378 starts at pixel 3 of byte 18 and ends at pixel 4 of byte
  // 65, 16 + 608 covers whole bytes, and 3 + 2 has both edges inside one byte.
  struct {
    int pattern, x, w;
  } cases[] = {{0, 147, 378}, {1, 147, 378}, {3, 16, 608}, {2, 3, 2}, {1, 601, 30}};
  for (const auto& c : cases) {
    p.display.ClearScreen(1);
    p.display.settings.textBackground = 2;
    p.display.SetTextColour(14);
    p.display.FillRect(60, int16_t(c.x), int16_t(c.w), 5, int16_t(c.pattern));
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " x " << c.x);
    for (int y = 59; y <= 65; ++y) {
      for (int x = 0; x < 640; ++x) {
        uint8_t want = 1;
        if (y >= 60 && y < 65 && x >= c.x && x < c.x + c.w) {
          const uint8_t bits = c.pattern == 0 ? 0 : c.pattern == 1 ? 0xFF
                               : c.pattern == 2 ? ((y & 1) ? 0xAA : 0x55)
                                                : ((y & 1) ? 0x88 : 0x22);
          want = (bits & (0x80 >> (x & 7))) ? 14 : 2;
        }
        ASSERT_EQ(Pixel(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST_F(DisplayTest, FillIsCutAtTheRightAndBottomEdges) {
  p.display.ClearScreen(1);
  p.display.settings.textBackground = 6;
  p.display.FillRect(470, 600, 100, 100, 0);
  ExpectArea(600, 470, 639, 479, 6);
  ExpectArea(0, 471, 10, 479, 1);
  EXPECT_EQ(card().PlaneByte(1, 38400), 0);
}

TEST_F(DisplayTest, OutlineDrawsInFrameColourOrBoxFillAndKeepsTextColour) {
  for (int alternate : {0, 1}) {
    p.display.ClearScreen(1);
    p.display.settings.frameColour = 11;
    p.display.settings.boxFill = 5;
    p.display.SetTextColour(14);
    p.display.DrawOutline(100, 100, 50, 20, int16_t(alternate));
    const uint8_t c = alternate ? 5 : 11;
    ExpectArea(100, 100, 149, 100, c);
    ExpectArea(100, 119, 149, 119, c);
    ExpectArea(100, 100, 100, 119, c);
    ExpectArea(149, 100, 149, 119, c);
    ExpectArea(101, 101, 148, 118, 1);
    EXPECT_EQ(p.display.settings.textColour, 14);
    EXPECT_EQ(card().Register(0), 14);  // set/reset back at textColour
  }
}

TEST_F(DisplayTest, BoxHasADoubleFrameAroundItsFill) {
  p.display.ClearScreen(1);
  p.display.settings.frameColour = 11;
  p.display.settings.boxFill = 3;
  p.display.settings.textBackground = 2;
  p.display.SetTextColour(14);
  p.display.DrawBox(100, 96, 64, 30, 0, 0);
  ExpectArea(96, 100, 159, 101, 11);
  ExpectArea(96, 128, 159, 129, 11);
  ExpectArea(96, 100, 97, 129, 11);
  ExpectArea(158, 100, 159, 129, 11);
  ExpectArea(98, 102, 157, 127, 3);
  ExpectArea(95, 100, 95, 129, 1);
  EXPECT_EQ(p.display.settings.textColour, 14);
  EXPECT_EQ(p.display.settings.textBackground, 2);
  // Fill pattern 1 fills in white.
  p.display.DrawBox(200, 96, 64, 30, 1, 1);  // line pattern 1: no frame
  // With no frame the fill reaches the outer edge. The text colour is still 14, so the white 15 is
  // not taken from it.
  ExpectArea(96, 200, 159, 229, 15);
}

TEST_F(DisplayTest, ShadowBoxShadowFallsAboveAndToTheRight) {
  p.display.ClearScreen(1);
  p.display.settings.frameColour = 15;
  p.display.settings.boxFill = 3;
  p.display.settings.shadowColour = 0;
  p.display.settings.textBackground = 2;
  p.display.DrawShadowBox(120, 130, 380, 80, 10);
  ExpectArea(147, 106, 524, 119, 0);  // above
  ExpectArea(510, 120, 524, 189, 0);  // right
  ExpectArea(146, 106, 146, 119, 1);
  ExpectArea(525, 106, 525, 189, 1);
  ExpectArea(510, 190, 524, 199, 1);
  ExpectArea(147, 105, 524, 105, 1);
  ExpectArea(132, 122, 507, 197, 3);  // the box's fill
  ExpectArea(130, 120, 131, 199, 15);
  EXPECT_EQ(p.display.settings.textBackground, 2);
}

}  // namespace
}  // namespace speller::test
