// The Hercules build's dialog pictures and page copies: the three heap
// images taken at start-up, the refusal when memory is short, and the page
// kept under a dialog.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "display/font.h"
#include "herc_fixture.h"

namespace speller::test {
namespace {

constexpr size_t kHelpBytes = 63 * 240 + 2, kSpellBytes = 79 * 50 + 2, kPersonalBytes = 58 * 50 + 2;

TEST_F(HercTest, PrerenderKeepsThreeImagesAndLeavesThePagesDark) {
  const size_t before = machine.heap().used();
  ASSERT_EQ(p.display.PrerenderDialogs(), 1);
  EXPECT_EQ(machine.heap().used() - before, kHelpBytes + kSpellBytes + kPersonalBytes);
  const DisplayState& d = p.display;
  ASSERT_EQ(d.helpImage.size(), kHelpBytes);
  ASSERT_EQ(d.spellImage.size(), kSpellBytes);
  ASSERT_EQ(d.personalImage.size(), kPersonalBytes);
  EXPECT_EQ(d.helpImage[0], 63);
  EXPECT_EQ(d.helpImage[1], 240);
  EXPECT_EQ(d.spellImage[0], 79);
  EXPECT_EQ(d.personalImage[1], 50);
  // The help box: a dark top line, then lit inside a two-pixel dark side.
  EXPECT_EQ(d.helpImage[2], 0x00);
  EXPECT_EQ(d.helpImage[2 + 63 + 0], 0x3F);
  EXPECT_EQ(d.helpImage[2 + 63 + 10], 0xFF);
  EXPECT_EQ(d.helpImage[2 + 63 + 62], 0xFC);
  EXPECT_TRUE(card().graphics());
  EXPECT_EQ(card().shownPage(), 1);
  EXPECT_EQ(LitCount(), 0);
  for (uint8_t b : Page(0)) ASSERT_EQ(b, 0);
  EXPECT_EQ(machine.dos().stderrText(), "");
}

TEST_F(HercTest, ShowDialogImageCopiesTheRowsWhereAsked) {
  ASSERT_EQ(p.display.PrerenderDialogs(), 1);
  p.display.ShowDialogImage(DialogPicture::PersonalDictionary, 107, 16);
  const std::vector<uint8_t>& image = p.display.personalImage;
  for (int i = 0; i < 50; ++i)
    for (int j = 0; j < 58; ++j) ASSERT_EQ(Byte(107 + i, 16 + j), image[2 + size_t(i) * 58 + size_t(j)]);
  EXPECT_EQ(Byte(106, 20), 0);
  EXPECT_EQ(Byte(157, 20), 0);
  EXPECT_EQ(Byte(120, 15), 0);
  EXPECT_EQ(Byte(120, 74), 0);
}

TEST_F(HercTest, TooLittleMemoryForAnImageGoesBackToTextModeAndRefuses) {
  struct Case {
    const char* name;
    size_t room;  // bytes the heap still grants
  };
  const Case cases[] = {
      {"no help image", kHelpBytes - 1},
      {"no misspelled-word image", kHelpBytes + kSpellBytes - 1},
      {"no personal-dictionary image", kHelpBytes + kSpellBytes + kPersonalBytes - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VirtualClock clk;
    Machine m(MonochromeConfig(), clk);
    m.dos().SetEcho(false);
    Program q(m.pc(), Build::Hercules);
    q.display.EnterGraphicsMode();
    m.heap().SetLimit(m.heap().used() + c.room);
    EXPECT_EQ(q.display.PrerenderDialogs(), 0);
    EXPECT_FALSE(m.hercules().graphics());
    EXPECT_EQ(m.videoBios().mode(), 7);
    EXPECT_EQ(m.dos().stderrText(), "\n not enough memory to run programe\n");
  }
}

TEST_F(HercTest, PageSavedUnderADialogComesBackExactly) {
  ASSERT_EQ(p.display.PrerenderDialogs(), 1);
  p.display.DrawWindowBackground(3);
  p.display.DrawText(64, 6, 0, Bytes({kKoKai, kSaraIi, kKhoKhai}).data());
  p.display.DrawOutline(17, 0, 720, 331, 0);
  const std::vector<uint8_t> before = Page(1);
  p.display.SaveScreenPage();
  EXPECT_EQ(Page(0), before);
  p.display.DrawShadowBox(100, 200, 320, 80, 10);
  p.display.ShowDialogImage(DialogPicture::MisspelledWord, 107, 5);
  ASSERT_NE(Page(1), before);
  p.display.RestoreScreenPage();
  EXPECT_EQ(Page(1), before);
  // A second restore from the same copy gives the same page again.
  p.display.InvertCells(64, 6, 3);
  p.display.RestoreScreenPage();
  EXPECT_EQ(Page(1), before);
}

// The store-word picture shows each arrow dark on a lit 16 by 9 block: a
// pixel of the block is dark exactly where the arrow has ink.
TEST_F(HercTest, TheStoreWordPictureShowsDarkArrowsOnLitBlocks) {
  ASSERT_EQ(p.display.PrerenderDialogs(), 1);
  const std::vector<uint8_t>& image = p.display.personalImage;  // from line 50, column 16, 58 wide
  struct Case {
    const char* name;
    size_t arrow;
    int col;  // on lines 82 to 90
  };
  for (const Case& c : {Case{"left", 0, 21}, Case{"right", 1, 24}}) {
    SCOPED_TRACE(c.name);
    for (int line = 0; line < 9; ++line)
      for (int x = 0; x < 16; ++x) {
        const bool ink = (ArrowBitmaps[c.arrow][size_t(line)] >> (15 - x) & 1) != 0;
        const uint8_t b = image[2 + size_t(82 - 50 + line) * 58 + size_t(c.col - 16 + x / 8)];
        const bool lit = (b >> (7 - x % 8) & 1) != 0;
        ASSERT_NE(lit, ink) << "line " << 82 + line << " pixel " << x;
      }
  }
}

}  // namespace
}  // namespace speller::test
