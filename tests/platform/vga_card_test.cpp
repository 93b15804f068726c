// The VGA card at the register level: each write technique the display
// driver uses, done with the port and memory accesses the driver makes.
#include "platform/vga_card.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace speller {
namespace {

// Each test starts from a fresh card in mode 0x12. Reg makes the driver's port writes, while Paint
// and Colours set up and inspect eight pixels at a time without using the latches or the write
// logic. Steady is not run automatically: a test that depends on those registers must call it.
class VgaCardTest : public ::testing::Test {
 protected:
  void SetUp() override { vga.SetMode(0x12); }
  // The index has to go first, as it decides which register the data port reaches; it stays
  // selected afterwards.
  void Reg(uint8_t index, uint8_t value) {
    vga.WritePort(0x3CE, index);
    vga.WritePort(0x3CF, value);
  }
  // Paints the eight pixels of a byte with the colours given, leftmost first,
  // straight into the planes.
  void Paint(uint16_t offset, const std::array<uint8_t, 8>& colours) {
    // Plane p takes bit p of each colour, with the leftmost pixel in bit 7. For kMixed, plane 0
    // becomes 0b10101001, since 1, 3, 5 and 15 are odd.
    for (int p = 0; p < 4; ++p) {
      uint8_t b = 0;
      for (int i = 0; i < 8; ++i) b |= uint8_t(((colours[i] >> p) & 1) << (7 - i));
      vga.SetPlaneByte(p, offset, b);
    }
  }
  std::array<uint8_t, 8> Colours(uint16_t offset) {
    std::array<uint8_t, 8> c{};
    for (int i = 0; i < 8; ++i)
      c[i] = vga.Pixel((offset % 80) * 8 + i, offset / 80);
    return c;
  }
  // The driver's steady state between operations.
  void Steady() {
    // Whole-byte mask, all planes fed from set/reset, plain replace: a write then paints the
    // colour in register 0 whatever the CPU byte. Register 0 is left to the caller.
    Reg(8, 0xFF);
    Reg(1, 0x0F);
    Reg(3, 0x00);
  }
  VgaCard vga;
};

// All different and none of them 0, so a pixel that is moved, lost or cleared shows up.
const std::array<uint8_t, 8> kMixed = {1, 2, 3, 4, 5, 6, 14, 15};

TEST_F(VgaCardTest, OpaqueCellTakesBackgroundFromLatchesAndInkFromSetReset) {
  Steady();
  const uint16_t top = 80 * 44 + 5;
  for (int line = 0; line < 20; ++line) Paint(top + 80 * line, kMixed);  // old contents
  // Background 2 into the latches through the cell's top byte.
  Reg(0, 2);
  // Must run while the mask is still 0xFF, so that all eight pixels become background before the
  // read latches them.
  vga.Write(top, 0xFF);
  vga.Read(top);
  Reg(0, 15);
  const uint8_t glyph = 0b10010110;
  for (int line = 0; line < 20; ++line) {
    // Ones in the mask take ink 15 from set/reset, zeros take background 2 from the latches.
    // Writes do not reload the latches, so one read serves all 20 lines and the old contents
    // vanish.
    Reg(8, glyph);
    vga.Write(top + 80 * line, 0xFF);
  }
  for (int line = 0; line < 20; ++line) {
    auto c = Colours(top + 80 * line);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(c[i], (glyph >> (7 - i)) & 1 ? 15 : 2) << "line " << line << " pixel " << i;
  }
}

TEST_F(VgaCardTest, MergeKeepsPixelsOutsideTheGlyph) {
  Steady();
  const uint16_t at = 80 * 100 + 10;
  Paint(at, kMixed);
  Reg(0, 12);
  Reg(8, 0b00110000);
  // Here each byte needs its own read: the pixels under zero mask bits come from the latches, and
  // only a read of this byte puts its old pixels there.
  vga.Read(at);
  vga.Write(at, 0xFF);
  EXPECT_EQ(Colours(at), (std::array<uint8_t, 8>{1, 2, 12, 12, 5, 6, 14, 15}));
}

TEST_F(VgaCardTest, ClearPutsTheColourInEveryPlaneWhateverTheLatches) {
  Steady();
  Paint(0, kMixed);
  vga.Read(0);  // latches hold something else
  Reg(0, 9);
  // 80 bytes by 480 lines is 38400, the whole visible page.
  for (uint16_t off = 0; off < 38400; ++off) vga.Write(off, 0x00);  // the CPU byte does not matter
  for (int y : {0, 240, 479})
    for (int x : {0, 7, 333, 639}) EXPECT_EQ(vga.Pixel(x, y), 9);
}

TEST_F(VgaCardTest, TwoColoursByMaskThroughTheScratchByte) {
  Steady();
  Paint(0x100, kMixed);
  Reg(0, 4);  // P
  // 0xFFFF lies beyond the 38400 visible bytes, so colour P can be put into the latches without
  // showing on the screen.
  vga.Write(0xFFFF, 0xFF);
  vga.Read(0xFFFF);
  Reg(0, 11);  // Q
  Reg(8, 0b11000011);
  vga.Write(0x100, 0xFF);
  EXPECT_EQ(Colours(0x100), (std::array<uint8_t, 8>{11, 11, 4, 4, 4, 4, 11, 11}));
}

// colour XOR K, K = (set/reset AND select) OR (15 AND NOT select).
TEST_F(VgaCardTest, ExclusiveOrWithEnableSetResetAsPlaneSelect) {
  struct Case {
    uint8_t select, setReset, colour, expected;
  };
  // Select 0xF5 has low bits 0101: planes 0 and 2 come from set/reset, 1 and 3 are always
  // inverted. With set/reset 4, K = 4 | 10 = 14, so colour 0 turns into 14 and 14 into 0.
  const Case cases[] = {
      {0x00, 15, 1, 14},  {0x00, 15, 15, 0}, {0x00, 3, 6, 9},    // select 0: all planes inverted
      {0xF5, 14, 0, 14},  {0xF5, 15, 0, 15}, {0xF5, 4, 0, 14},   // the spell-check highlight
      {0xF5, 4, 14, 0},   {0x0F, 0, 7, 7},   {0x0F, 5, 7, 2},    // all planes from set/reset
      {0x01, 0, 1, 15},   {0x01, 1, 1, 14},  {0x01, 0, 0, 14},
  };
  for (const Case& c : cases) {
    Steady();
    Paint(0x200, {c.colour, c.colour, c.colour, c.colour, c.colour, c.colour, c.colour, c.colour});
    Reg(0, c.setReset);
    Reg(3, 0x18);
    Reg(1, c.select);
    Reg(8, 0xFF);
    // Function 0x18 combines with the latches, so they must hold this byte's pixels before the
    // write. The CPU byte 0xFF supplies the ones for the planes not selected.
    vga.Read(0x200);
    vga.Write(0x200, 0xFF);
    Reg(1, 0x0F);
    Reg(3, 0x00);
    EXPECT_EQ(vga.Pixel(0x200 % 80 * 8 + 3, 0x200 / 80), c.expected)
        << "select " << int(c.select) << " set/reset " << int(c.setReset) << " colour "
        << int(c.colour);
  }
}

TEST_F(VgaCardTest, ExclusiveOrTwiceRestoresThePixels) {
  Paint(0x300, kMixed);
  for (int round = 0; round < 2; ++round) {
    Reg(0, 14);
    Reg(3, 0x18);
    Reg(1, 0xF5);
    Reg(8, 0xFF);
    vga.Read(0x300);
    vga.Write(0x300, 0xFF);
  }
  // K is 14 in both rounds, so colour 1 goes to 15 and back to 1.
  EXPECT_EQ(Colours(0x300), kMixed);
}

TEST_F(VgaCardTest, LatchCopyMovesAllFourPlanes) {
  Steady();
  Reg(0, 7);
  Paint(80 * 10, kMixed);
  Paint(80 * 10 + 1, {15, 0, 15, 0, 8, 8, 9, 9});
  Reg(8, 0x00);
  // 0x9600 is 38400, the first byte below the visible page.
  const uint16_t dest = 0x9600;
  // The latches hold one byte of each plane, so every write needs the read of its source just
  // before it.
  for (uint16_t j = 0; j < 2; ++j) {
    vga.Read(80 * 10 + j);
    vga.Write(dest + j, 0x5A);  // neither the CPU byte nor set/reset reaches the planes
  }
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(vga.PlaneByte(p, dest), vga.PlaneByte(p, 80 * 10)) << p;
    EXPECT_EQ(vga.PlaneByte(p, dest + 1), vga.PlaneByte(p, 80 * 10 + 1)) << p;
  }
}

TEST_F(VgaCardTest, LogicalFunctionsAndRotateApplyToTheCpuByte) {
  struct Case {
    uint8_t function, rotate, cpu, latch, expected;
  };
  // 0xA5 with latch 0x0F gives 0x05 for AND, 0xAF for OR and 0xAA for XOR. The rotation is to the
  // right: 0x01 by one becomes 0x80, and 0x12 by four becomes 0x21.
  const Case cases[] = {
      {0x00, 0, 0xA5, 0x0F, 0xA5}, {0x08, 0, 0xA5, 0x0F, 0x05}, {0x10, 0, 0xA5, 0x0F, 0xAF},
      {0x18, 0, 0xA5, 0x0F, 0xAA}, {0x00, 1, 0x01, 0x00, 0x80}, {0x00, 4, 0x12, 0x00, 0x21},
  };
  for (const Case& c : cases) {
    for (int p = 0; p < 4; ++p) vga.SetPlaneByte(p, 0x400, c.latch);
    // No plane from set/reset, so the CPU byte reaches all four.
    Reg(1, 0x00);
    Reg(8, 0xFF);
    Reg(3, uint8_t(c.function | c.rotate));
    vga.Read(0x400);
    vga.Write(0x400, c.cpu);
    for (int p = 0; p < 4; ++p)
      EXPECT_EQ(vga.PlaneByte(p, 0x400), c.expected)
          << "function " << int(c.function) << " rotate " << int(c.rotate) << " plane " << p;
  }
}

TEST_F(VgaCardTest, SetResetIsNotRotatedAndBitMaskSelectsLatchBits) {
  for (int p = 0; p < 4; ++p) vga.SetPlaneByte(p, 0x500, 0x3C);
  Reg(0, 0b0101);
  Reg(1, 0b0011);  // planes 0 and 1 from set/reset, 2 and 3 from the CPU byte
  Reg(3, 0x02);    // rotate 2
  Reg(8, 0xF0);
  vga.Read(0x500);
  vga.Write(0x500, 0x81);  // rotated: 0x60
  // The mask 0xF0 keeps the low half of the latch, 0x0C. Plane 0 adds 0xF0, plane 1 adds nothing
  // as its set/reset bit is 0, and planes 2 and 3 add 0x60.
  EXPECT_EQ(vga.PlaneByte(0, 0x500), 0xFC);  // 0xF0 from set/reset, low half from latch
  EXPECT_EQ(vga.PlaneByte(1, 0x500), 0x0C);
  EXPECT_EQ(vga.PlaneByte(2, 0x500), 0x6C);
  EXPECT_EQ(vga.PlaneByte(3, 0x500), 0x6C);
}

TEST_F(VgaCardTest, ReadLoadsAllLatchesAndReturnsTheSelectedPlane) {
  for (int p = 0; p < 4; ++p) vga.SetPlaneByte(p, 0x1234, uint8_t(0x11 * (p + 1)));
  for (int p = 0; p < 4; ++p) {
    // Register 4 chooses only the byte returned; the latches of all four planes are loaded
    // regardless.
    Reg(4, uint8_t(p));
    EXPECT_EQ(vga.Read(0x1234), 0x11 * (p + 1));
    for (int q = 0; q < 4; ++q) EXPECT_EQ(vga.Latch(q), 0x11 * (q + 1));
  }
}

TEST_F(VgaCardTest, RegistersReadBackAndIndexHasFourBits) {
  Reg(8, 0x81);
  EXPECT_EQ(vga.ReadPort(0x3CF), 0x81);
  vga.WritePort(0x3CE, 0x15);  // index 5 with stray high bits
  EXPECT_EQ(vga.ReadPort(0x3CE), 0x05);
  vga.WritePort(0x3CF, 0x00);
  EXPECT_EQ(vga.Register(5), 0x00);
  EXPECT_EQ(vga.Register(8), 0x81);
  EXPECT_EQ(vga.ReadPort(0x3C0), 0xFF);
  vga.WritePort(0x3C4, 0x02);  // the sequencer is not modelled: ignored
  EXPECT_EQ(vga.Register(8), 0x81);
}

TEST_F(VgaCardTest, ModeSetClearsPlanesAndResetsRegisters) {
  Reg(8, 0x00);
  Reg(1, 0x0F);
  Reg(0, 3);
  vga.Write(80 * 479 + 79, 0);
  EXPECT_EQ(vga.Pixel(639, 479), 0);  // bit mask 0: latches (0) written back
  Reg(8, 0xFF);
  vga.Write(80 * 479 + 79, 0);
  EXPECT_EQ(vga.Pixel(639, 479), 3);
  EXPECT_EQ(vga.Picture()[size_t(479) * 640 + 639], 3);

  // Keeping the memory does not keep the registers: the mask returns to 0xFF and enable set/reset
  // to 0.
  vga.SetMode(0x12, false);  // AL bit 7: memory kept
  EXPECT_EQ(vga.Pixel(639, 479), 3);
  EXPECT_EQ(vga.Register(8), 0xFF);
  EXPECT_EQ(vga.Register(1), 0x00);
  vga.SetMode(0x03);
  EXPECT_FALSE(vga.graphics());
  EXPECT_EQ(vga.Pixel(639, 479), 0);
  // This mode set clears, so the pixel that survived the earlier one is gone.
  vga.SetMode(0x12);
  EXPECT_EQ(vga.Pixel(639, 479), 0);
}

TEST_F(VgaCardTest, PictureIsTheVisiblePageRowByRow) {
  Paint(80 * 1 + 2, kMixed);       // line 1, pixels 16..23
  Paint(38400, {15, 15, 15, 15, 15, 15, 15, 15});  // off screen: not shown
  auto pic = vga.Picture();
  ASSERT_EQ(pic.size(), size_t(640 * 480));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pic[640 + 16 + i], kMixed[i]);
  size_t lit = 0;
  for (uint8_t c : pic) lit += c != 0;
  // Exactly the eight painted pixels: none of kMixed is 0, and the byte at 38400 adds nothing.
  EXPECT_EQ(lit, 8u);
  // Coordinates outside the picture read as colour 0.
  EXPECT_EQ(vga.Pixel(-1, 0), 0);
  EXPECT_EQ(vga.Pixel(0, 480), 0);
}

TEST_F(VgaCardTest, CountsReadsAndWrites) {
  // Differences are compared, so the counts need not start from zero.
  const uint64_t w = vga.writes(), r = vga.reads();
  vga.Write(1, 0);
  vga.Write(2, 0);
  vga.Read(3);
  EXPECT_EQ(vga.writes() - w, 2u);
  EXPECT_EQ(vga.reads() - r, 1u);
}

TEST(VgaPalette, StandardSixteenColours) {
  EXPECT_EQ(VgaCard::kPalette[0], 0x000000u);
  EXPECT_EQ(VgaCard::kPalette[1], 0x0000AAu);
  // Colour 6 is brown, with green at half strength, not the dark yellow 0xAAAA00 that its bits
  // suggest.
  EXPECT_EQ(VgaCard::kPalette[6], 0xAA5500u);
  EXPECT_EQ(VgaCard::kPalette[8], 0x555555u);
  EXPECT_EQ(VgaCard::kPalette[14], 0xFFFF55u);
  EXPECT_EQ(VgaCard::kPalette[15], 0xFFFFFFu);
}

}  // namespace
}  // namespace speller
