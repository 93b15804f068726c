/*
 * Drives the speaker through the timer and gate ports and checks the tones it logs, with start and
 * length taken from a virtual clock. A divisor goes to the timer first, then port 0x61 opens and
 * closes the gate. A tone enters the log when it ends, and the listener hears of both its start
 * and its end.
 */
#include "platform/speaker.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace speller {
namespace {

// 0xB6 selects timer channel 2 with the low byte first, then the high byte; the pitch is 1193180
// divided by the value.
void Divisor(Speaker& s, uint16_t d) {
  s.WritePort(0x43, 0xB6);
  s.WritePort(0x42, uint8_t(d & 0xFF));
  s.WritePort(0x42, uint8_t(d >> 8));
}

TEST(Speaker, ToneLastsWhileBothGateBitsAreSet) {
  VirtualClock clock;
  Speaker s(clock);
  std::vector<std::pair<Tone, bool>> heard;
  s.SetListener([&](const Tone& t, bool started) { heard.push_back({t, started}); });
  clock.Advance(1000);
  Divisor(s, 1193180 / 523);
  s.WritePort(0x61, 0x01);  // gate only: silent
  EXPECT_FALSE(s.sounding());
  s.WritePort(0x61, 0x03);
  clock.Advance(100);
  s.WritePort(0x61, 0x01);
  ASSERT_EQ(s.tones().size(), 1u);
  EXPECT_EQ(s.tones()[0].startMs, 1000u);
  EXPECT_EQ(s.tones()[0].hertz, 523u);
  EXPECT_EQ(s.tones()[0].lengthMs, 100u);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_TRUE(heard[0].second);
  // At the start the length is not yet known, so it is reported as 0.
  EXPECT_EQ(heard[0].first.lengthMs, 0u);
  EXPECT_FALSE(heard[1].second);
  EXPECT_EQ(heard[1].first.lengthMs, 100u);
  EXPECT_EQ(s.ReadPort(0x61), 0x01);
}

TEST(Speaker, ToneEndsWhenEitherBitIsCleared) {
  for (uint8_t off : {0x00, 0x01, 0x02, 0x30}) {
    VirtualClock clock;
    Speaker s(clock);
    Divisor(s, 1000);
    s.WritePort(0x61, 0x33);
    clock.Advance(75);
    s.WritePort(0x61, off);
    ASSERT_EQ(s.tones().size(), 1u) << int(off);
    EXPECT_EQ(s.tones()[0].hertz, 1193u);
    EXPECT_EQ(s.tones()[0].lengthMs, 75u);
  }
}

TEST(Speaker, DivisorBytesAndReloadWhileSounding) {
  VirtualClock clock;
  Speaker s(clock);
  // 1193180 / 65536 is 18.2, logged as 18.
  Divisor(s, 0);  // counts as 65536
  s.WritePort(0x61, 0x03);
  clock.Advance(10);
  // A new control word restarts the low/high order, even after a stray byte.
  s.WritePort(0x42, 0x12);
  // A reload during a sound ends one tone and begins another: 18 Hz for 10 ms, then 596 Hz.
  Divisor(s, 2000);
  clock.Advance(20);
  s.WritePort(0x61, 0x00);
  ASSERT_EQ(s.tones().size(), 2u);
  EXPECT_EQ(s.tones()[0].hertz, 18u);
  EXPECT_EQ(s.tones()[0].lengthMs, 10u);
  EXPECT_EQ(s.tones()[1].hertz, 596u);
  EXPECT_EQ(s.tones()[1].startMs, 10u);
  EXPECT_EQ(s.tones()[1].lengthMs, 20u);
}

TEST(Speaker, ClickIsAFinishedToneOfItsLength) {
  VirtualClock clock;
  Speaker s(clock);
  int events = 0;
  // A click's length is known beforehand, so both events carry 60.
  s.SetListener([&](const Tone& t, bool) {
    ++events;
    EXPECT_EQ(t.lengthMs, 60u);
  });
  clock.Advance(5);
  s.Click(896, 60);
  ASSERT_EQ(s.tones().size(), 1u);
  EXPECT_EQ(s.tones()[0].startMs, 5u);
  EXPECT_EQ(s.tones()[0].hertz, 896u);
  EXPECT_EQ(events, 2);
  EXPECT_FALSE(s.sounding());
}

}  // namespace
}  // namespace speller
