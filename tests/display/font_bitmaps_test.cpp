// The built-in pictures as the drawing takes them: the big digits stored
// complemented (a 0 bit is ink), the arrows and the logo with 1 = ink.
#include <gtest/gtest.h>

#include <cstdint>

#include "display/font.h"

namespace speller {
namespace {

TEST(FontBitmapsTest, DigitsAreStoredComplemented) {
  struct Row {
    int digit, line;
    uint16_t ink;  // as the table reads, 1 = ink
  };
  const Row rows[] = {{0, 0, 0x0FF0}, {0, 8, 0x79DE}, {1, 17, 0x1FF8}, {4, 11, 0xFFFE},
                      {7, 0, 0x7FFE}, {8, 7, 0x3C3C}, {9, 17, 0x1FE0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "digit " << r.digit << " line " << r.line);
    EXPECT_EQ(DigitBitmaps[r.digit][r.line], uint16_t(~r.ink));
  }
  // The blank margins of every digit are stored as 1 bits.
  for (const auto& digit : DigitBitmaps) EXPECT_EQ(digit[0] & 0x8001, 0x8001);
}

TEST(FontBitmapsTest, ArrowsPointOutward) {
  // Left: the tip (line 4) reaches pixel 0, the shaft ends before pixel 13.
  EXPECT_EQ(ArrowBitmaps[0][4], 0xFFF8);
  EXPECT_EQ(ArrowBitmaps[0][0], 0x0800);
  // Right: the tip reaches pixel 15.
  EXPECT_EQ(ArrowBitmaps[1][4], 0x1FFF);
  EXPECT_EQ(ArrowBitmaps[1][8], 0x0010);
}

TEST(FontBitmapsTest, LogoHasAClosedFrame) {
  // 10 bytes a line: the top and bottom lines are ink between the rounded
  // corners, and the sides are ink on the lines between.
  EXPECT_EQ(LogoBitmap[0], 0x3F);
  EXPECT_EQ(LogoBitmap[9], 0xFC);
  EXPECT_EQ(LogoBitmap[120], 0x3F);
  for (int y = 2; y <= 10; ++y) {
    EXPECT_TRUE(LogoBitmap[size_t(y * 10)] & 0x80) << y;
    EXPECT_TRUE(LogoBitmap[size_t(y * 10 + 9)] & 0x01) << y;
  }
}

}  // namespace
}  // namespace speller
