// The status-row numbers, the big counter and the arrows.
#include "display_fixture.h"

#include "display/font.h"

namespace speller::test {
namespace {

// The tests draw numbers and arrows on the display and read the pixels back in byte columns, eight
// pixels wide, comparing ink and background colours. Areas are first filled with a colour the
// drawing does not use, so that a pixel left alone can be told from one drawn again. The big
// counter's tests share a fixture that sets its colours, paints its line and checks a digit
// against its bitmap.
TEST_F(DisplayTest, NumberFieldIsLeftAlignedAndYellow) {
  struct {
    int32_t value;
    const char* shown;  // the five cells 40..44
  } cases[] = {{0, "0    "}, {12345, "12345"}, {907, "907  "}};
  for (const auto& c : cases) {
    p.display.ClearScreen(1);
    p.display.settings.textBackground = 2;
    p.display.SetTextColour(15);
    p.display.DrawNumberField(c.value, 45, 5);
    EXPECT_EQ(p.display.settings.textColour, 14);
    for (int i = 0; i < 5; ++i)
      for (int r = 0; r < 20; ++r) ExpectByte(20 + r, 40 + i, Row(uint8_t(c.shown[i]), r), 14, 2);
    // The field covers columns 45 - 5 = 40 to 44, so the second argument is the column just past
    // it. Both neighbours must keep the cleared colour 1.
    for (int r = 0; r < 20; ++r) {
      ExpectByte(20 + r, 39, 0, 14, 1);
      ExpectByte(20 + r, 45, 0, 14, 1);
    }
  }
}

TEST_F(DisplayTest, NumberWiderThanItsFieldStaysInTheField) {
  p.display.ClearScreen(1);
  p.display.DrawNumberField(1234567, 45, 5);
  for (int r = 0; r < 20; ++r) ExpectByte(20 + r, 45, 0, 14, 1);
}

// Ink of big digit d at line i, bit 15 leftmost, 1 = ink.
uint16_t DigitInk(int d, int i) { return uint16_t(~DigitBitmaps[size_t(d)][size_t(i)]); }


class BigNumberTest : public DisplayTest {
 protected:
  BigNumberTest() {
    p.display.settings.textBackground = 2;
    p.display.SetTextColour(15);
  }
  // A digit is two byte columns wide and 18 rows high, from row 172. The high byte of each bitmap
  // line belongs to the left column.
  void ExpectDigit(int col, int d) {
    for (int i = 0; i < 18; ++i) {
      ExpectByte(172 + i, col, uint8_t(DigitInk(d, i) >> 8), 15, 2);
      ExpectByte(172 + i, col + 1, uint8_t(DigitInk(d, i) & 0xFF), 15, 2);
    }
  }
  // Paints the counter line so that a redrawn digit shows.
  void Paint() {
    // The fill takes its colour from textBackground, which must go back to 2 afterwards or the
    // digits would be drawn on 9.
    p.display.settings.textBackground = 9;
    p.display.FillRect(172, 0, 640, 18, 0);
    p.display.settings.textBackground = 2;
  }
  // One row is enough: a drawn digit has only colours 15 and 2, so no pixel of it could still be
  // 9.
  bool Painted(int col) { return MaskOf(180, col, 9) == 0xFF && MaskOf(180, col + 1, 9) == 0xFF; }
};

TEST_F(BigNumberTest, DigitIsDrawnFromItsBitmap) {
  for (int d = 0; d < 10; ++d) {
    p.display.DrawBigDigit(20, int16_t(d));
    ExpectDigit(20, d);
  }
}

TEST_F(BigNumberTest, NumberPutsUnitsAtColumn40AndHigherDigitsLeft) {
  p.display.DrawBigNumber(305);
  ExpectDigit(40, 5);
  ExpectDigit(37, 0);
  ExpectDigit(34, 3);
  EXPECT_TRUE(MaskOf(180, 31, 0) == 0xFF);  // nothing further left
}

TEST_F(BigNumberTest, UpdateRedrawsOnlyTheDigitsThatChanged) {
  struct {
    int32_t before, after;
    std::vector<int> redrawn;  // columns
  } cases[] = {{9, 10, {40, 37}}, {10, 11, {40}}, {99, 100, {40, 37, 34}}, {1234, 1235, {40}},
               {0, 1, {40}}, {1999, 2000, {40, 37, 34, 31}}};
  for (const auto& c : cases) {
    p.display.DrawBigNumber(c.before);
    // Painting after the first draw wipes the old digits, so a column still in colour 9 was not
    // touched by the update.
    Paint();
    p.display.UpdateBigNumber(c.after);
    SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
    int32_t v = c.after;
    // Digits stand three columns apart, units first. For 2000 the loop expects 0, 0, 0 at 40, 37,
    // 34 and 2 at 31, while 28 must still be paint.
    for (int col = 40; col >= 28; col -= 3, v /= 10) {
      const bool drawn = std::find(c.redrawn.begin(), c.redrawn.end(), col) != c.redrawn.end();
      if (drawn)
        ExpectDigit(col, v % 10);
      else
        EXPECT_TRUE(Painted(col)) << "column " << col;
    }
  }
}

// F9 counts its lines without anything looking at the screen in between, and
// draws the count once: that must leave the counter as the increments one a
// line leave it.
TEST_F(BigNumberTest, OneDrawOfACountLeavesWhatItsIncrementsLeave) {
  auto counter = [&] {
    std::vector<uint8_t> v;
    for (int y = 172; y < 190; ++y)
      for (int x = 0; x < 640; ++x) v.push_back(Pixel(x, y));
    return v;
  };
  for (int32_t n : {1, 7, 10, 59, 100, 1000, 12345}) {
    Paint();
    // Counting starts at 1 on a painted line, so a higher digit appears only when a carry reaches
    // it: the tens at 10, and the fifth digit, at column 28, at 10000.
    for (int32_t i = 1; i <= n; ++i) p.display.UpdateBigNumber(i);
    const std::vector<uint8_t> counted = counter();
    Paint();
    p.display.DrawBigNumber(n);
    EXPECT_EQ(counter(), counted) << n;
  }
}

TEST_F(DisplayTest, ArrowsInkOverTheTopLeftBytesPixels) {
  for (int which = 0; which < 2; ++which) {
    p.display.ClearScreen(1);
    p.display.settings.textBackground = 3;
    // x 160 is byte column 20, and 16 by 9 pixels is the arrow's whole area. Row 89, just below
    // it, must stay in colour 1.
    p.display.FillRect(80, 160, 16, 9, 0);  // the arrow's area on another colour
    p.display.SetTextColour(14);
    if (which == 0)
      p.display.DrawLeftArrow(80, 20);
    else
      p.display.DrawRightArrow(80, 20);
    for (int i = 0; i < 9; ++i) {
      const uint16_t ink = ArrowBitmaps[size_t(which)][size_t(i)];
      ExpectByte(80 + i, 20, uint8_t(ink >> 8), 14, 3);
      ExpectByte(80 + i, 21, uint8_t(ink & 0xFF), 14, 3);
    }
    ExpectByte(89, 20, 0, 14, 1);
  }
}

}  // namespace
}  // namespace speller::test
