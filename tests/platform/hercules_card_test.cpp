/*
 * Checks the Hercules card through its ports and memory. SetMode plays the program's port
 * sequence; the tests then write bytes at interleaved offsets and read them back as pixels, either
 * singly or as a whole picture. The configuration port decides whether graphics and page 1 may
 * take effect, so it governs what the other tests can see.
 */
#include "platform/hercules_card.h"

#include <gtest/gtest.h>

namespace speller {
namespace {

// The program's SetHerculesMode(kind): configuration, mode control off,
// the CRTC, mode control on.
void SetMode(HerculesCard& h, uint8_t off, uint8_t on) {
  // Register 1 gives 45 characters of 16 pixels, hence 720 across; registers 6 and 9 give 87 rows
  // of 4 lines, hence 348 down.
  static const uint8_t kGraphics[12] = {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                        0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  h.WritePort(0x3BF, 3);
  h.WritePort(0x3B8, off);
  for (uint8_t i = 0; i < 12; ++i) {
    h.WritePort(0x3B4, i);
    h.WritePort(0x3B5, kGraphics[i]);
  }
  h.WritePort(0x3B8, on);
}

TEST(HerculesCard, LinesAreInterleavedInFourBanks) {
  struct Case {
    int y;
    uint32_t offset;
  };
  const Case cases[] = {{0, 0}, {1, 8192}, {2, 16384}, {3, 24576}, {4, 90}, {19, 24576 + 360},
                        {82, 16384 + 1800}, {347, 24576 + 90 * 86}};
  for (const Case& c : cases) EXPECT_EQ(HerculesCard::LineOffset(c.y), c.offset) << c.y;
}

TEST(HerculesCard, PictureReadsTheShownPageThroughTheInterleave) {
  HerculesCard h;
  SetMode(h, 0x82, 0x8A);  // graphics, page 1
  ASSERT_TRUE(h.graphics());
  ASSERT_EQ(h.shownPage(), 1);
  const uint32_t page1 = 0x8000;
  h.Write(page1 + HerculesCard::LineOffset(5) + 2, 0x81);    // line 5: pixels 16 and 23
  h.Write(page1 + HerculesCard::LineOffset(347) + 89, 0x01);  // last pixel
  h.Write(HerculesCard::LineOffset(5) + 3, 0xFF);            // page 0: not shown
  auto pic = h.Picture();
  ASSERT_EQ(pic.size(), size_t(720 * 348));
  EXPECT_EQ(pic[5 * 720 + 16], 1);
  EXPECT_EQ(pic[5 * 720 + 23], 1);
  EXPECT_EQ(pic[347 * 720 + 719], 1);
  size_t lit = 0;
  for (uint8_t p : pic) lit += p;
  EXPECT_EQ(lit, 3u);

  SetMode(h, 0x02, 0x0A);  // page 0 shown
  EXPECT_EQ(h.shownPage(), 0);
  for (int x = 24; x < 32; ++x) EXPECT_EQ(h.Pixel(x, 5), 1);
  EXPECT_EQ(h.Pixel(16, 5), 0);
  EXPECT_EQ(h.CrtcRegister(0), 0x35);
}

TEST(HerculesCard, TextModeAndDisabledVideoShowNothing) {
  HerculesCard h;
  SetMode(h, 0x02, 0x0A);
  h.Write(0, 0xFF);
  EXPECT_EQ(h.Pixel(0, 0), 1);
  h.WritePort(0x3B8, 0x02);  // video off
  EXPECT_EQ(h.Pixel(0, 0), 0);
  h.WritePort(0x3B8, 0x28);  // text
  EXPECT_FALSE(h.graphics());
  auto pic = h.Picture();
  for (uint8_t p : pic) ASSERT_EQ(p, 0);
}

TEST(HerculesCard, ConfigurationGuardsGraphicsAndPageOne) {
  HerculesCard h;
  // The mode byte is remembered: once the configuration permits it, graphics and then page 1 take
  // effect without another write to 0x3B8.
  h.WritePort(0x3B8, 0x8A);  // graphics and page 1 asked for, not allowed yet
  EXPECT_FALSE(h.graphics());
  EXPECT_EQ(h.shownPage(), 0);
  h.Write(0x8000, 0x55);  // B800 not mapped: lost
  EXPECT_EQ(h.Read(0x8000), 0xFF);
  h.WritePort(0x3BF, 1);  // graphics, page 1 still off
  EXPECT_TRUE(h.graphics());
  EXPECT_EQ(h.shownPage(), 0);
  h.WritePort(0x3BF, 3);
  EXPECT_EQ(h.shownPage(), 1);
  EXPECT_EQ(h.Read(0x8000), 0x00);
  h.Write(0x8000, 0x55);
  EXPECT_EQ(h.Read(0x8000), 0x55);
  h.Write(0x10000, 1);  // past the card
  EXPECT_EQ(h.Read(0x10000), 0xFF);
  EXPECT_EQ(h.ReadPort(0x3B0), 0xFF);
}

}  // namespace
}  // namespace speller
