// The editor lets its host rest: waiting at the Load File screen and in a
// document (both builds) the machine reports idle moments, at which a host
// may sleep until the next key or tick; a check pass that goes through many
// lines never looks idle. The whole editor runs in-process on the script
// host, which counts the moments on its virtual clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/host_stop.h"
#include "host/key_script.h"
#include "host/script_host.h"
#include "platform/machine.h"
#include "shell/program.h"
#include "tools/thai_layout_keys.h"

namespace speller::test {
namespace {

namespace fs = std::filesystem;

// Hands every call to the script host and notes the virtual time of each
// idle moment.
class IdleTimes final : public HostHooks {
 public:
  IdleTimes(ScriptHost& host, VirtualClock& clock) : host_(host), clock_(clock) {}
  void KeyboardPolled(bool empty) override { host_.KeyboardPolled(empty); }
  void Delayed(uint32_t ms) override { host_.Delayed(ms); }
  void ProgramIdle(uint32_t ms) override {
    times.push_back(clock_.Milliseconds());
    EXPECT_GE(ms, 1u);
    EXPECT_LE(ms, 55u);
    host_.ProgramIdle(ms);
  }
  std::vector<uint64_t> times;

 private:
  ScriptHost& host_;
  VirtualClock& clock_;
};

class IdleMoment : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/idle_moment_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    for (const char* name : {"Kelvaron.FON", "Varnix.DCT"})
      fs::copy_file(std::string(SPELLER_BUILD_DIR "/") + name, root_ + "/" + name);
    // Lines of digits: nothing for the check to stop at. Fewer than the
    // script host's own idle run (ScriptHost::kIdlePolls polls), so the pass
    // is over before the script's next key; many more than the machine's.
    std::ofstream doc(root_ + "/DOC.TXT", std::ios::binary);
    for (int i = 0; i < 900; ++i) doc << "12345 67890\r\n";
    config_.drives.folders[2] = root_;
    config_.drives.currentDrive = 2;
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root_);
  }

  struct Run {
    int status = -1;
    std::vector<uint64_t> idle;  // virtual ms of each idle moment
    std::vector<Tone> tones;
  };
  Run RunScript(const std::string& script, Build build) {
    std::string error;
    const ThaiLayoutKeys layout = HostLayoutKeys();
    std::optional<std::vector<ScriptStep>> steps = ParseKeyScript(script, &error, &layout);
    EXPECT_TRUE(steps.has_value()) << error;
    if (!steps) return {};
    VirtualClock clock;
    Machine machine(config_, clock);
    machine.dos().SetEcho(false);
    ScriptHost host(machine.panel(), clock, std::move(*steps), root_);
    IdleTimes times(host, clock);
    machine.panel().SetHooks(&times);
    Run r;
    try {
      r.status = RunEditor(machine.pc(), build, "C:\\SPELLER.EXE");
    } catch (const HostStop& stop) {
      r.status = stop.status;
    }
    machine.panel().SetHooks(nullptr);
    EXPECT_EQ(host.idleWaits(), times.times.size());
    r.idle = times.times;
    r.tones = machine.panel().tones();
    return r;
  }
  static size_t Between(const std::vector<uint64_t>& times, uint64_t from, uint64_t to) {
    size_t n = 0;
    for (uint64_t t : times) n += t >= from && t < to;
    return n;
  }

  std::string root_;
  MachineConfig config_;
};

// Ten seconds at each screen: idle moments in every tick's worth of time,
// although the insertion bar and the cursor blink all along.
TEST_F(IdleMoment, WaitingAtTheLoadFileScreenAndInADocumentIsIdle) {
  for (Build build : {Build::Vga, Build::Hercules}) {
    SCOPED_TRACE(build == Build::Vga ? "VGA" : "Hercules");
    const Run prompt = RunScript("wait 182\nkey Esc\n", build);
    EXPECT_EQ(prompt.status, 0);
    EXPECT_GE(prompt.idle.size(), 182u);
    const Run document = RunScript("text DOC.TXT\nkey Enter\nkey Down\nwait 182\nkey Alt-X\nkey Esc\n", build);
    EXPECT_EQ(document.status, 0);
    ASSERT_FALSE(document.idle.empty());
    const uint64_t end = document.idle.back();
    EXPECT_GE(Between(document.idle, end - 9000, end), 150u) << "idle through the wait in the document";
  }
}

// The pass goes through 900 clean lines, one keyboard poll (a virtual
// millisecond) a line; it ends with the tones of its end box. No idle moment
// falls in its last 800 ms.
TEST_F(IdleMoment, ACheckPassOverManyLinesNeverLooksIdle) {
  for (Build build : {Build::Vga, Build::Hercules}) {
    SCOPED_TRACE(build == Build::Vga ? "VGA" : "Hercules");
    const Run r = RunScript("text DOC.TXT\nkey Enter\nkey F5\nkey Enter\nkey Alt-X\nkey Esc\n", build);
    EXPECT_EQ(r.status, 0);
    uint64_t end = 0;
    for (const Tone& t : r.tones)
      if (t.hertz == 880) end = t.startMs;
    ASSERT_GT(end, 900u) << "the end box's tone";
    EXPECT_EQ(Between(r.idle, end - 800, end), 0u);
    EXPECT_GT(Between(r.idle, end, end + 100000), 0u) << "the end box waits for Enter, idle";
  }
}

}  // namespace
}  // namespace speller::test
