/*
 * Sends requests to the video BIOS and checks both the returned registers and the state of the two
 * simulated cards. Service answers in the Regs it is given, so a test reads its reply from the
 * request object. The cards are passed to the constructor, so a test can prepare them first and
 * inspect them afterwards.
 */
#include "platform/video_bios.h"

#include <gtest/gtest.h>

#include "platform/hercules_card.h"
#include "platform/vga_card.h"

namespace speller {
namespace {

Regs Ax(uint16_t ax, uint16_t bx = 0) {
  Regs r;
  r.ax = ax;
  r.bx = bx;
  return r;
}

TEST(VideoBios, DisplayCombinationWhenSupported) {
  VgaCard vga;
  HerculesCard herc;
  for (uint8_t code : {7, 8}) {
    VideoBios bios(vga, herc, code);
    Regs r = Ax(0x1A00);
    bios.Service(r);
    EXPECT_EQ(r.al(), 0x1A);
    EXPECT_EQ(r.bl(), code);
  }
  VideoBios ega(vga, herc, std::nullopt, 3, EgaInfo{1, 3, 9});
  Regs r = Ax(0x1A00);
  ega.Service(r);
  EXPECT_NE(r.al(), 0x1A);  // no function 1Ah: AL stays
  Regs info = Ax(0x1200, 0x0010);
  ega.Service(info);
  EXPECT_EQ(info.bh(), 1);
  EXPECT_EQ(info.bl(), 3);
  EXPECT_EQ(info.cl(), 9);
  Regs notInfo = Ax(0x1200, 0x0020);  // another subfunction of 12h
  ega.Service(notInfo);
  EXPECT_EQ(notInfo.bx, 0x0020);
}

TEST(VideoBios, ModeSetReachesTheCardsAndGetModeReportsIt) {
  VgaCard vga;
  HerculesCard herc;
  VideoBios bios(vga, herc, 8);
  Regs get = Ax(0x0F00);
  bios.Service(get);
  EXPECT_EQ(get.al(), 3);
  EXPECT_EQ(get.ah(), 80);

  vga.SetPlaneByte(0, 10, 0xFF);
  Regs set = Ax(0x0012);
  bios.Service(set);
  EXPECT_TRUE(vga.graphics());
  EXPECT_EQ(vga.PlaneByte(0, 10), 0);
  EXPECT_EQ(bios.mode(), 0x12);
  // The mode set above cleared this byte, so it is filled again to show that 92h, mode 12h plus
  // bit 7, leaves it alone.
  vga.SetPlaneByte(0, 10, 0xFF);
  Regs keep = Ax(0x0092);  // bit 7: memory kept
  bios.Service(keep);
  EXPECT_EQ(vga.PlaneByte(0, 10), 0xFF);
  Regs text = Ax(0x0003);
  bios.Service(text);
  EXPECT_FALSE(vga.graphics());
  EXPECT_EQ(bios.modeSets(), 3);

  // An unsupported mode must not count: the three sets are 12h, 92h and 3.
  Regs unknown = Ax(0x0013);
  bios.Service(unknown);
  EXPECT_EQ(bios.mode(), 3);
  EXPECT_EQ(bios.modeSets(), 3);
}

TEST(VideoBios, MonochromeModePutsTheHerculesCardInText) {
  VgaCard vga;
  HerculesCard herc;
  // Port 3BFh has to permit graphics before the mode port can switch it on.
  herc.WritePort(0x3BF, 3);
  herc.WritePort(0x3B8, 0x8A);
  ASSERT_TRUE(herc.graphics());
  VideoBios bios(vga, herc, 1, 7);
  Regs get = Ax(0x0F00);
  bios.Service(get);
  // The reported mode 7 gives AX 0007h, which is function 0 with mode 7.
  Regs set = Ax(get.al());
  bios.Service(set);
  EXPECT_FALSE(herc.graphics());
  EXPECT_EQ(herc.CrtcRegister(0), 0x61);
  EXPECT_EQ(herc.Read(0), 0x20);
  EXPECT_EQ(herc.Read(1), 0x07);
  EXPECT_EQ(bios.mode(), 7);
}

}  // namespace
}  // namespace speller
