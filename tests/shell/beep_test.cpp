/*
 * Plays beeps on a simulated machine and checks the speaker's tone log, port 61h and the virtual
 * clock, which Beep itself moves forward, so lengths can be compared exactly.
 */
#include "platform/machine.h"
#include "console/beep.h"

#include <gtest/gtest.h>

#include "shell/program.h"

namespace speller {
namespace {

class BeepTest : public ::testing::Test {
 protected:
  VirtualClock clock;
  Machine machine{MachineConfig{}, clock};
  Program program{machine.pc(), Build::Vga};
};

TEST_F(BeepTest, TonesLastTheirTimeButAtLeast75Ms) {
  struct Case {
    uint32_t ms, hertz;
    uint32_t heardHz;
    uint64_t length;
  };
  // The timer divides about 1193182 Hz by a 16-bit count; 10 Hz would need 119318, so the largest
  // count gives about 18 Hz.
  const Case cases[] = {
      {100, 523, 523, 100}, {10, 1000, 1000, 75}, {0, 440, 440, 75},
      {300, 10, 18, 300},  // below the counter's range: its lowest tone
  };
  for (const Case& c : cases) {
    const uint64_t start = clock.Milliseconds();
    const size_t before = machine.speaker().tones().size();
    Beep(program.pc, c.ms, c.hertz);
    ASSERT_EQ(machine.speaker().tones().size(), before + 1) << c.hertz;
    const Tone& t = machine.speaker().tones().back();
    EXPECT_EQ(t.hertz, c.heardHz);
    EXPECT_EQ(t.startMs, start);
    EXPECT_EQ(t.lengthMs, c.length);
    EXPECT_EQ(clock.Milliseconds() - start, c.length);
  }
}

TEST_F(BeepTest, RestoresPort61) {
  // 30h has the two low speaker bits clear, so Beep must set them and then put them back.
  machine.pc().Out(0x61, 0x30);
  Beep(program.pc, 100, 880);
  EXPECT_EQ(machine.pc().In(0x61), 0x30);
  EXPECT_FALSE(machine.speaker().sounding());
}

// The 75 ms minimum does not apply to a silent wait.
TEST_F(BeepTest, FrequencyZeroOnlyWaits) {
  Beep(program.pc, 30, 0);
  EXPECT_TRUE(machine.speaker().tones().empty());
  EXPECT_EQ(clock.Milliseconds(), 30u);
}

}  // namespace
}  // namespace speller
