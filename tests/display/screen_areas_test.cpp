// Inverting cells, bands kept under dialogs, the pre-drawn dialog, the
// file-name field shifts and the parked settings.
#include "display_fixture.h"

namespace speller::test {
namespace {

TEST_F(DisplayTest, InvertCellsXorsWithK) {
  struct {
    uint8_t planes, textColour, k;
  } cases[] = {{0, 4, 15}, {0, 15, 15}, {0xF5, 14, 14}, {0xF5, 15, 15}, {0xF5, 4, 14}, {0x0F, 6, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "planes " << int(c.planes) << " colour " << int(c.textColour));
    // Sixteen colours across the cells, so every pixel colour is tried.
    for (int col = 0; col < 16; ++col) {
      p.display.settings.textBackground = uint8_t(col);
      p.display.FillRect(100, int16_t(8 * (10 + col)), 8, 20, 0);
    }
    p.display.settings.invertPlanes = c.planes;
    p.display.SetTextColour(c.textColour);
    p.display.InvertCells(100, 10, 16);
    for (int col = 0; col < 16; ++col) ExpectByte(110, 10 + col, 0, 0, uint8_t(col ^ c.k));
    p.display.InvertCells(100, 10, 16);
    for (int col = 0; col < 16; ++col) ExpectByte(119, 10 + col, 0, 0, uint8_t(col));
    EXPECT_EQ(card().Register(1), 0x0F);
    EXPECT_EQ(card().Register(3), 0x00);
  }
}

TEST_F(DisplayTest, InvertCellsNeverReachesColumn79) {
  p.display.ClearScreen(1);
  p.display.InvertCells(100, 70, 20);
  for (int col = 70; col <= 78; ++col) ExpectByte(100, col, 0, 0, 14);
  ExpectByte(100, 79, 0, 0, 1);
  ExpectByte(100, 69, 0, 0, 1);
  ExpectByte(120, 70, 0, 0, 1);
  ExpectByte(99, 70, 0, 0, 1);
}

TEST_F(DisplayTest, SecondBandSavedIsTheOneRestored) {
  p.display.ClearScreen(1);
  p.display.settings.textBackground = 2;
  p.display.FillRect(100, 0, 640, 10, 0);  // the first band: lines 100..109 in 2
  p.display.SaveScreenBand(100, 10);
  p.display.settings.textBackground = 3;
  p.display.FillRect(200, 0, 640, 10, 0);  // the second band: lines 200..209 in 3
  p.display.SaveScreenBand(200, 10);
  p.display.ClearScreen(5);
  p.display.RestoreScreenBand();
  ExpectArea(0, 200, 639, 209, 3);
  ExpectArea(0, 100, 639, 109, 5);
  ExpectArea(0, 199, 639, 199, 5);
  ExpectArea(0, 210, 639, 210, 5);
  // The slot keeps its band: it can be put back again.
  p.display.ClearScreen(6);
  p.display.RestoreScreenBand();
  ExpectArea(0, 200, 639, 209, 3);
}

TEST_F(DisplayTest, RestoringAnEmptySlotDoesNothing) {
  p.display.ClearScreen(1);
  p.display.RestoreScreenBand();
  ExpectArea(0, 0, 639, 479, 1);
}

class DialogTest : public DisplayTest {
 protected:
  DialogTest() { EXPECT_EQ(p.display.PrerenderDialogs(), 1); }
  std::vector<uint8_t> Image() {
    std::vector<uint8_t> v;
    for (int plane = 0; plane < 4; ++plane)
      for (int i = 0; i < 58; ++i)
        for (int j = 0; j < 76; ++j) v.push_back(card().PlaneByte(plane, uint16_t(59682 + 80 * i + j)));
    return v;
  }
  // The image as shown at (y, col 2), as colour numbers.
  std::vector<uint8_t> Shown(int y) {
    std::vector<uint8_t> v;
    for (int i = 0; i < 58; ++i)
      for (int x = 16; x < 624; ++x) v.push_back(Pixel(x, y + i));
    return v;
  }
};

TEST_F(DialogTest, PrerenderLeavesABlackScreenAndItsSettings) {
  ExpectArea(0, 0, 639, 479, 0);
  const DrawingSettings& s = p.display.settings;
  EXPECT_EQ(s.textColour, 4);
  EXPECT_EQ(s.textBackground, 3);
  EXPECT_EQ(s.boxFill, 3);
  EXPECT_EQ(s.frameColour, 15);
  EXPECT_EQ(p.display.rowTable[479], 80 * 479);
  EXPECT_EQ(p.display.windowRowTable[1], 44);
  EXPECT_EQ(p.display.windowRowTable[21], 444);
}

TEST_F(DialogTest, ShowingTheImageDrawsTheBox) {
  p.display.ShowDialogImage(DialogPicture::MisspelledWord, 100, 2);
  ExpectArea(16, 100, 623, 100, 15);   // outer outline, top
  ExpectArea(16, 157, 623, 157, 15);   // outer outline, bottom
  ExpectArea(17, 101, 622, 101, 3);    // the fill between the outlines
  ExpectArea(18, 102, 621, 102, 15);   // inner outline
  ExpectArea(19, 125, 621, 125, 15);   // the rule under the title (line 71)
  ExpectArea(0, 99, 639, 99, 0);
  ExpectArea(0, 158, 639, 158, 0);
  // Key caps are red: the frame of "Enter" at column 4, line 75 + 2.
  EXPECT_EQ(Pixel(8 * 4 + 4, 100 + 75 - 46 + 2), 4);
  EXPECT_EQ(card().Register(8), 0xFF);
}

TEST_F(DialogTest, LongestBandLeavesTheImageIntact) {
  const auto image = Image();
  p.display.ShowDialogImage(DialogPicture::MisspelledWord, 200, 2);
  const auto shown = Shown(200);
  p.display.ClearScreen(7);
  p.display.SaveScreenBand(0, 266);
  p.display.SaveScreenBand(0, 400);  // more than the slot holds: cut to 266 lines
  EXPECT_EQ(p.display.bandLines, 266);
  EXPECT_EQ(Image(), image);
  p.display.ClearScreen(0);
  p.display.ShowDialogImage(DialogPicture::MisspelledWord, 200, 2);
  EXPECT_EQ(Shown(200), shown);
}

TEST_F(DisplayTest, FieldShiftsMoveTheFieldByOneCell) {
  p.display.ClearScreen(1);
  for (int col = 39; col <= 67; ++col) {
    p.display.settings.textBackground = uint8_t(col % 16);
    p.display.FillRect(82, int16_t(8 * col), 8, 20, 0);
  }
  p.display.ShiftFieldLeft();
  for (int col = 39; col <= 66; ++col) ExpectByte(90, col, 0, 0, uint8_t((col + 1) % 16));
  ExpectByte(90, 67, 0, 0, 67 % 16);
  ExpectByte(81, 39, 0, 0, 1);
  ExpectByte(102, 39, 0, 0, 1);
  p.display.SetTextColour(9);
  p.display.ShiftFieldRight();
  for (int col = 40; col <= 66; ++col) ExpectByte(101, col, 0, 0, uint8_t(col % 16));
  ExpectByte(82, 39, 0, 0, 9);
  ExpectByte(90, 67, 0, 0, 67 % 16);
  ExpectByte(90, 38, 0, 0, 1);
}

TEST_F(DisplayTest, SettingsParkedAndBroughtBack) {
  DrawingSettings& s = p.display.settings;
  s = {15, 2, 4, 11, 3, 8, 5};
  p.display.SaveDrawingSettings();
  EXPECT_EQ(s.textColour, 0xF0);
  EXPECT_EQ(s.shadowColour, 0x80);
  EXPECT_EQ(s.invertPlanes, 5);
  // Parked colours draw as 0 until a colour is ORed in.
  p.display.ClearScreen(1);
  s.textColour |= 4;
  p.display.DrawText(100, 10, 0, Bytes({kKoKai}).data());
  for (int r = 0; r < 20; ++r) ExpectByte(100 + r, 10, Row(kKoKai, r), 4, 0);
  p.display.RestoreDrawingSettings();
  EXPECT_EQ(s.textColour, 15);
  EXPECT_EQ(s.textBackground, 2);
  EXPECT_EQ(s.highlightBackground, 4);
  EXPECT_EQ(s.frameColour, 11);
  EXPECT_EQ(s.boxFill, 3);
  EXPECT_EQ(s.shadowColour, 8);
  EXPECT_EQ(s.invertPlanes, 5);
}

}  // namespace
}  // namespace speller::test
