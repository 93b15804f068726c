// The script host's rules on a real machine: a key is typed only after a run
// of empty polls, waits let ticks pass, snapshots are written, and a script
// that runs out while the program still polls stops the run.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/thai_layout_keys.h"
#include "platform/machine.h"
#include "host/host_stop.h"
#include "host/script_host.h"

namespace speller {

inline const ThaiLayoutKeys kThaiKeys = HostLayoutKeys();
namespace {

struct Rig {
  explicit Rig(const char* script) {
    std::string error;
    auto parsed = ParseKeyScript(script, &error, &kThaiKeys);
    EXPECT_TRUE(parsed.has_value()) << error;
    host = std::make_unique<ScriptHost>(machine.panel(), clock, parsed.value_or(std::vector<ScriptStep>{}),
                                        testing::TempDir());
    machine.panel().SetHooks(host.get());
  }
  ~Rig() { machine.panel().SetHooks(nullptr); }
  // One INT 16h 11h; true when a key is waiting.
  bool Poll() {
    Regs r;
    r.setAh(0x11);
    machine.pc().Int16(r);
    return !r.zf;
  }
  KeyStroke Take() {
    Regs r;
    r.setAh(0x10);
    machine.pc().Int16(r);
    return KeyStroke{r.al(), r.ah(), false};
  }
  VirtualClock clock;
  Machine machine{MachineConfig{}, clock};
  std::unique_ptr<ScriptHost> host;
};

TEST(ScriptHost, TypesAKeyOnlyAfterARunOfEmptyPolls) {
  Rig rig("key F5\nkey Enter\n");
  for (int i = 1; i < ScriptHost::kIdlePolls; ++i) ASSERT_FALSE(rig.Poll()) << "poll " << i;
  // The poll that completes the run still reports empty; the key is there for
  // the next one.
  EXPECT_FALSE(rig.Poll());
  ASSERT_TRUE(rig.Poll());
  // While the key waits the polls are not empty, so nothing more is typed.
  for (int i = 0; i < 3 * ScriptHost::kIdlePolls; ++i) ASSERT_TRUE(rig.Poll());
  EXPECT_EQ(rig.machine.keyboard().Waiting(), 1);
  const KeyStroke f5 = rig.Take();
  EXPECT_EQ(f5.ascii, 0);
  EXPECT_EQ(f5.scan, 0x3F);
  // The count of empty polls starts again after the key was taken.
  for (int i = 0; i < ScriptHost::kIdlePolls; ++i) ASSERT_FALSE(rig.Poll());
  ASSERT_TRUE(rig.Poll());
  EXPECT_EQ(rig.Take().ascii, 0x0D);
  EXPECT_EQ(rig.host->stepsLeft(), 0u);
}

TEST(ScriptHost, EachPollAdvancesTheVirtualClock) {
  Rig rig("key Esc\n");
  const uint64_t before = rig.clock.Milliseconds();
  for (int i = 0; i < 10; ++i) rig.Poll();
  EXPECT_EQ(rig.clock.Milliseconds() - before, 10u * ScriptHost::kPollStepMs);
}

TEST(ScriptHost, WaitLetsTheTicksPassBeforeTheNextLine) {
  Rig rig("wait 182\nkey Esc\n");  // 182 ticks: about ten seconds
  const uint32_t start = rig.clock.Ticks();
  int polls = 0;
  while (!rig.Poll()) ASSERT_LT(++polls, 1000000);
  EXPECT_GE(rig.clock.Ticks() - start, 182u);
  // Two idle runs of polls come on top (a tick is about 55 ms).
  EXPECT_LE(rig.clock.Ticks() - start, 182u + 2 * ScriptHost::kIdlePolls * ScriptHost::kPollStepMs / 54 + 1);
}

TEST(ScriptHost, ScriptOverWhileTheProgramPollsStopsWith124) {
  Rig rig("key Esc\n");
  while (!rig.Poll()) {
  }
  rig.Take();
  try {
    for (int i = 0; i <= ScriptHost::kIdlePolls; ++i) rig.Poll();
    FAIL() << "the run was not stopped";
  } catch (const HostStop& stop) {
    EXPECT_EQ(stop.status, kStatusTimedOut);
    EXPECT_NE(stop.message.find("key script ended"), std::string::npos);
  }
}

TEST(ScriptHost, AKeyNeverTakenStopsTheRun) {
  Rig rig("key Esc\nkey Enter\n");
  while (!rig.Poll()) {
  }
  // The program keeps polling and never takes the key.
  EXPECT_THROW(
      for (uint64_t i = 0; i <= ScriptHost::kBusyPollLimit; ++i) rig.Poll(), HostStop);
}

TEST(ScriptHost, CloseAsksTheProgramToEndAtAnIdleMoment) {
  Rig rig("close\nkey Esc\n");
  for (int i = 1; i < ScriptHost::kIdlePolls; ++i) {
    ASSERT_FALSE(rig.Poll());
    ASSERT_FALSE(rig.machine.panel().closeRequested()) << "poll " << i;
  }
  EXPECT_FALSE(rig.Poll());  // the poll that completes the idle run carries it out
  EXPECT_TRUE(rig.machine.panel().closeRequested());
  EXPECT_EQ(rig.machine.keyboard().Waiting(), 0) << "no key is made up for it";
  EXPECT_EQ(rig.host->stepsLeft(), 1u);
}

TEST(ScriptHost, SnapWritesThePicture) {
  const std::string path = testing::TempDir() + "/script_host_snap.png";
  std::filesystem::remove(path);
  Rig rig("snap script_host_snap\nkey Esc\n");
  while (!rig.Poll()) {
  }
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace speller
