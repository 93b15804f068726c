/*
 * Exercises the keyboard model through the BIOS services in AH: 0x10 and 0x11 read and peek for
 * enhanced keyboards, 0x00 and 0x01 are the plain pair. Keys enter with Store and leave in order
 * through a read, while a peek leaves them waiting. The zero flag reports that no key was found.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace speller {
namespace {

Regs Call(Keyboard& kb, uint8_t ah) {
  Regs r;
  r.setAh(ah);
  kb.Service(r);
  return r;
}

const KeyStroke kA{'a', 0x1E};
const KeyStroke kGreyUp{0xE0, 0x48};
const KeyStroke kPadUp{0x00, 0x48};
const KeyStroke kF11{0x00, 0x85, true};
const KeyStroke kAlt224{0xE0, 0x00};  // Alt + 2 2 4 on the keypad

TEST(Keyboard, ServicesGiveScanAndAsciiInAx) {
  struct Case {
    KeyStroke key;
    uint8_t peek, read;
    bool seen;
    uint16_t ax;
  };
  // AX is the scan code above the character: 0x1E and 'a' (0x61) make 0x1E61. The plain pair turns
  // a 0xE0 character into 0 when there is a scan code, so grey Up becomes 0x4800; Alt-224 has scan
  // code 0 and keeps its 0xE0.
  const Case cases[] = {
      {kA, 0x11, 0x10, true, 0x1E61},       {kA, 0x01, 0x00, true, 0x1E61},
      {kGreyUp, 0x11, 0x10, true, 0x48E0},  {kGreyUp, 0x01, 0x00, true, 0x4800},
      {kPadUp, 0x11, 0x10, true, 0x4800},   {kPadUp, 0x01, 0x00, true, 0x4800},
      {kF11, 0x11, 0x10, true, 0x8500},     {kF11, 0x01, 0x00, false, 0},
      {kAlt224, 0x01, 0x00, true, 0x00E0},
  };
  for (const Case& c : cases) {
    Keyboard kb;
    ASSERT_TRUE(kb.Store(c.key));
    Regs peek = Call(kb, c.peek);
    EXPECT_EQ(peek.zf, !c.seen) << std::hex << peek.ax;
    if (!c.seen) continue;
    EXPECT_EQ(peek.ax, c.ax);
    EXPECT_EQ(kb.Waiting(), 1);  // a peek leaves the key
    Regs read = Call(kb, c.read);
    EXPECT_EQ(read.ax, c.ax);
    EXPECT_EQ(kb.Waiting(), 0);
  }
}

TEST(Keyboard, PlainServicesSkipEnhancedOnlyKeys) {
  Keyboard kb;
  kb.Store(kF11);
  kb.Store(kA);
  // The plain read throws away the F11 in front of 'a', which is why nothing is left waiting.
  EXPECT_EQ(Call(kb, 0x00).ax, 0x1E61);
  EXPECT_EQ(kb.Waiting(), 0);
  Regs none = Call(kb, 0x01);
  EXPECT_TRUE(none.zf);
}

TEST(Keyboard, KeysComeOutInOrderAndAReadOfNothingGivesZero) {
  Keyboard kb;
  kb.Store(kA);
  kb.Store(kGreyUp);
  EXPECT_EQ(Call(kb, 0x10).ax, 0x1E61);
  EXPECT_EQ(Call(kb, 0x10).ax, 0x48E0);
  Regs r = Call(kb, 0x10);
  EXPECT_EQ(r.ax, 0);
  EXPECT_TRUE(r.zf);
  Regs other;
  other.ax = 0x0500;
  kb.Service(other);  // not a service this model knows: untouched
  EXPECT_EQ(other.ax, 0x0500);
}

TEST(Keyboard, FifteenKeysFitAndTheSixteenthIsDropped) {
  Keyboard kb;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.Store({uint8_t('a' + i), 0x10})) << i;
  EXPECT_FALSE(kb.Store({'z', 0x2C}));
  EXPECT_EQ(kb.Waiting(), 15);
  // Reading back 'a' to 'o' shows that the refused 'z' overwrote nothing.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(Call(kb, 0x10).al(), 'a' + i);
  // The ring goes round: the buffer takes keys again.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(kb.Store(kA));
  EXPECT_EQ(kb.Waiting(), 15);
}

TEST(Keyboard, FlagByteTellsAnEnhancedKeyboard) {
  EXPECT_EQ(Keyboard(true).FlagByte96() & 0x10, 0x10);
  EXPECT_EQ(Keyboard(false).FlagByte96() & 0x10, 0x00);
}

}  // namespace
}  // namespace speller
