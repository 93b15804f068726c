#include "platform/clock.h"

#include <gtest/gtest.h>

namespace speller {
namespace {

TEST(TicksAtMsOfDay, FollowsTheBiosRateAndWrapsAtMidnight) {
  struct Case {
    uint64_t ms;
    uint32_t ticks;
  };
  const Case cases[] = {
      {0, 0},
      {54, 0},           // one tick is 54.925 ms
      {55, 1},
      {1000, 18},
      {3600ull * 1000, 65543},
      {86399950, 0x1800AF},
      {86399999, 0x1800AF},  // the rate would give 0x1800B0 here
      {86400000, 0},         // midnight: back to 0
      {86400000 + 55, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TicksAtMsOfDay(c.ms), c.ticks) << c.ms;
  EXPECT_LT(TicksAtMsOfDay(86399999), kTicksPerDay);
}

// How long until the tick count changes: to the first millisecond of the
// next tick, and at the day's last tick to midnight.
TEST(MsToNextTickAt, ReachesTheFirstMillisecondOfTheNextTick) {
  struct Case {
    uint64_t ms;
    uint32_t wait;
  };
  const Case cases[] = {
      {0, 55},   // tick 1 starts at 54.925 ms
      {54, 1},
      {55, 55},  // tick 2 at 109.85 ms
      {109, 1},
      {110, 55},
      {86399950, 50},  // the last tick lasts to midnight
      {86400000 + 54, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MsToNextTickAt(c.ms), c.wait) << c.ms;
    EXPECT_NE(TicksAtMsOfDay(c.ms + c.wait), TicksAtMsOfDay(c.ms)) << c.ms;
    EXPECT_EQ(TicksAtMsOfDay(c.ms + c.wait - 1), TicksAtMsOfDay(c.ms)) << c.ms;
  }
}

TEST(VirtualClock, MovesOnlyWhenAdvancedOrSleeping) {
  VirtualClock clock(12ull * 3600 * 1000);
  EXPECT_EQ(clock.Milliseconds(), 0u);
  const uint32_t t0 = clock.Ticks();
  EXPECT_EQ(t0, TicksAtMsOfDay(12ull * 3600 * 1000));
  // A second reading must match the first: looking at the clock does not move it.
  EXPECT_EQ(clock.Ticks(), t0);
  clock.Advance(110);
  EXPECT_EQ(clock.Milliseconds(), 110u);
  EXPECT_EQ(clock.Ticks(), TicksAtMsOfDay(12ull * 3600 * 1000 + 110));
  clock.Sleep(1000);
  EXPECT_EQ(clock.Milliseconds(), 1110u);
}

TEST(VirtualClock, TickCountWrapsAtMidnight) {
  // Starts 50 ms short of midnight, so advancing by 50 lands exactly on 86400000, where the tick
  // count restarts.
  VirtualClock clock(86400000 - 50);
  EXPECT_EQ(clock.Ticks(), 0x1800AFu);
  clock.Advance(50);
  EXPECT_EQ(clock.Ticks(), 0u);
  EXPECT_EQ(clock.Milliseconds(), 50u);  // the millisecond clock does not wrap
}

TEST(RealClock, MillisecondsFollowSleepAndTicksStayInTheDay) {
  RealClock clock;
  const uint64_t before = clock.Milliseconds();
  clock.Sleep(20);
  // A real sleep may overrun, so only its lower bound is checked.
  EXPECT_GE(clock.Milliseconds() - before, 20u);
  EXPECT_LT(clock.Ticks(), kTicksPerDay);
}

}  // namespace
}  // namespace speller
