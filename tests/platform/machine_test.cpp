/*
 * Drives a complete emulated PC from both ends and checks that they agree. The program's end goes
 * in through ports, memory and interrupts, and the results are read back from the cards, speaker
 * and keyboard behind them. The host's end types keys or asks for a close through the panel, and a
 * hook object logs what the machine reports back. Tests that need another configuration change it
 * before they construct the machine, and time moves only through the shared virtual clock.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace speller {
namespace {

// Logs the hook calls in order and can also act as a typist inside one. The machine pointer has to
// be set before typeOnPoll is filled, because the poll hook dereferences it; tests that only log
// may leave it null.
class Recorder : public HostHooks {
 public:
  void KeyboardPolled(bool empty) override {
    polls.push_back(empty);
    if (typeOnPoll) {
      machine->panel().TypeKey(*typeOnPoll);
      // Cleared after use so that one stored key is typed once, not again at each later poll.
      typeOnPoll.reset();
    }
  }
  void Delayed(uint32_t ms) override { delays.push_back(ms); }
  void ProgramIdle(uint32_t msToNextTick) override { idles.push_back(msToNextTick); }
  Machine* machine = nullptr;
  std::optional<KeyStroke> typeOnPoll;
  std::vector<bool> polls;
  std::vector<uint32_t> delays;
  std::vector<uint32_t> idles;
};

class MachineTest : public ::testing::Test {
 protected:
  MachineConfig config;
  // The argument is the time of day at the start, 10:00 in milliseconds. Milliseconds() counts
  // from zero, so the time of day is this start plus the elapsed count.
  VirtualClock clock{10ull * 3600 * 1000};
};

TEST_F(MachineTest, PortsReachTheirDevicesAndWordWritesSplit) {
  Machine m(config, clock);
  // The low byte goes to the port named and the high byte to the next one: 0x3CE gets index 1,
  // 0x3CF gets the value 0x0F.
  m.pc().OutWord(0x3CE, 0x0F01);  // enable set/reset = 0x0F
  EXPECT_EQ(m.vga().Register(1), 0x0F);
  m.pc().Out(0x3CE, 8);
  m.pc().Out(0x3CF, 0x3C);
  EXPECT_EQ(m.vga().Register(8), 0x3C);
  EXPECT_EQ(m.pc().In(0x3CF), 0x3C);
  m.pc().Out(0x3BF, 3);
  m.pc().Out(0x3B8, 0x8A);
  EXPECT_EQ(m.hercules().modeControl(), 0x8A);
  m.pc().OutWord(0x3B4, 0x2D01);
  EXPECT_EQ(m.hercules().CrtcRegister(1), 0x2D);
  m.pc().Out(0x61, 0x30);
  EXPECT_EQ(m.pc().In(0x61), 0x30);
  // Nothing answers here: writes vanish, reads float high.
  m.pc().Out(0x378, 0x55);
  EXPECT_EQ(m.pc().In(0x378), 0xFF);
  EXPECT_EQ(m.pc().In(0xFFFF), 0xFF);
}

TEST_F(MachineTest, MemoryRoutesToTheAdapters) {
  Machine m(config, clock);
  Regs mode;
  mode.ax = 0x0012;
  m.pc().Int10(mode);
  ASSERT_TRUE(m.vga().graphics());
  m.pc().Poke(0xA000, 0xFFFF, 0x00);  // set/reset 0, enable 0: the CPU byte goes to every plane
  for (int p = 0; p < 4; ++p) EXPECT_EQ(m.vga().PlaneByte(p, 0xFFFF), 0x00);
  m.pc().Poke(0xA000, 80, 0xA5);
  EXPECT_EQ(m.vga().PlaneByte(3, 80), 0xA5);
  EXPECT_EQ(m.pc().Peek(0xA000, 80), 0xA5);
  m.pc().Poke(0x9FFF, 0x10 + 81, 0x11);  // 9FFF:0061 is A000:0051
  EXPECT_EQ(m.vga().PlaneByte(0, 81), 0x11);

  // Maps the second page as well; without it the B800 write below would be lost and the read would
  // give 0xFF. B800:0000 lies 0x8000 bytes above B000:0000, hence card offset 0x8010 for
  // B800:0010.
  m.pc().Out(0x3BF, 3);
  m.pc().Poke(0xB000, 0x0010, 0x42);
  m.pc().Poke(0xB800, 0x0010, 0x24);
  EXPECT_EQ(m.hercules().Read(0x0010), 0x42);
  EXPECT_EQ(m.hercules().Read(0x8010), 0x24);
  EXPECT_EQ(m.pc().Peek(0xB800, 0x0010), 0x24);
  // The last byte of the window: 0xBFFF0 + 0x0F is 0xBFFFF, which is 0xFFFF past 0xB0000.
  EXPECT_EQ(m.pc().Peek(0xBFFF, 0x000F), m.hercules().Read(0xFFFF));

  // Outside the adapters and the BIOS data: nothing there.
  const uint64_t w = m.vga().writes();
  m.pc().Poke(0xC000, 0, 1);
  m.pc().Poke(0x1000, 0, 1);
  EXPECT_EQ(m.vga().writes(), w);
  EXPECT_EQ(m.pc().Peek(0xC000, 0), 0xFF);
  EXPECT_EQ(m.pc().Peek(0xF000, 0xFFFF), 0xFF);
  EXPECT_EQ(m.pc().Peek(0xFFFF, 0x0010), 0xFF);  // wraps to 0000:0000
}

TEST_F(MachineTest, BiosDataGivesTickCountVideoModeAndKeyboardFlag) {
  Machine m(config, clock);
  clock.Advance(123456);
  const uint32_t t = m.pc().TickCount();
  EXPECT_EQ(t, TicksAtMsOfDay(10ull * 3600 * 1000 + 123456));
  uint32_t fromMemory = 0;
  // The count is stored low byte first, so byte i is shifted up by 8 * i bits.
  for (int i = 0; i < 4; ++i) fromMemory |= uint32_t(m.pc().Peek(0x0040, uint16_t(0x6C + i))) << (8 * i);
  EXPECT_EQ(fromMemory, t);
  // Another segment and offset for the same linear address: 0x00400 + 0x6C is 0x046C.
  EXPECT_EQ(m.pc().Peek(0x0000, 0x046C), uint8_t(t));
  EXPECT_EQ(m.pc().Peek(0x0040, 0x0049), 3);
  EXPECT_EQ(m.pc().Peek(0x0040, 0x0096) & 0x10, 0x10);
  EXPECT_EQ(m.pc().Peek(0x0040, 0x0017), 0);

  config.enhancedKeyboard = false;
  Machine plain(config, clock);
  EXPECT_EQ(plain.pc().Peek(0x0040, 0x0096) & 0x10, 0);
}

TEST_F(MachineTest, KeyboardPollsReachTheHost) {
  Machine m(config, clock);
  Recorder host;
  host.machine = &m;
  m.panel().SetHooks(&host);
  Regs peek;
  peek.ax = 0x1100;
  m.pc().Int16(peek);
  EXPECT_TRUE(peek.zf);
  m.panel().TypeKey({0xE0, 0x4B});
  peek.ax = 0x1100;
  m.pc().Int16(peek);
  EXPECT_FALSE(peek.zf);
  // The scan code is in the high byte and the character in the low one.
  EXPECT_EQ(peek.ax, 0x4BE0);
  // One entry for each of the two peeks, the first with an empty buffer; typing a key adds none.
  EXPECT_EQ(host.polls, (std::vector<bool>{true, false}));
  Regs read;
  read.ax = 0x1000;
  m.pc().Int16(read);
  EXPECT_EQ(read.ax, 0x4BE0);

  // A read with nothing waiting lets the host type first.
  host.typeOnPoll = KeyStroke{'q', 0x10};
  read.ax = 0x0000;
  m.pc().Int16(read);
  EXPECT_EQ(read.ax, 0x1071);
}

// The machine tells the host that the program is idle once it has found the
// buffer empty kIdlePolls times in a row with nothing drawn; anything drawn,
// a key taken or a poll that finds one starts the run again, and no idle
// moment is reported while a key or a close request waits.
TEST_F(MachineTest, AnEmptyPollRunWithNothingDrawnIsAnIdleMoment) {
  Machine m(config, clock);
  Recorder host;
  host.machine = &m;
  m.panel().SetHooks(&host);
  const auto setMode = [&] {
    Regs r;
    r.ax = 0x0012;
    m.pc().Int10(r);
  };
  setMode();
  const auto poll = [&] {
    Regs r;
    r.ax = 0x1100;
    m.pc().Int16(r);
    return !r.zf;
  };
  // Returns which poll, counted from 1, brought a new idle report, or 0 if ten times the needed
  // run brought none.
  const auto pollsUntilIdle = [&] {
    const size_t before = host.idles.size();
    for (int n = 1; n <= 10 * HostPanel::kIdlePolls; ++n) {
      poll();
      if (host.idles.size() > before) return n;
    }
    return 0;
  };
  struct Interruption {
    const char* name;
    std::function<void()> act;
  };
  const Interruption interruptions[] = {
      {"a VGA write", [&] { m.pc().Poke(0xA000, 100, 0xFF); }},
      {"a mode set", setMode},
      {"a Hercules port", [&] { m.pc().Out(0x3B8, 0x0A); }},
      {"a key typed and taken", [&] {
         m.panel().TypeKey({'a', 0x1E});
         // This poll finds the key. The read after it must take the key out, since a waiting key
         // would hold back the idle report and the count would come out as 0.
         poll();
         Regs r;
         r.ax = 0x1000;
         m.pc().Int16(r);
       }},
  };
  EXPECT_EQ(pollsUntilIdle(), HostPanel::kIdlePolls);
  // Every further empty poll is idle too: the host may sleep at each.
  poll();
  // One report from the run above and one from the single poll after it.
  EXPECT_EQ(host.idles.size(), 2u);
  for (const Interruption& i : interruptions) {
    SCOPED_TRACE(i.name);
    i.act();
    // Each pass starts with the machine already idle, so an interruption that failed to restart
    // the run would give 1 here.
    EXPECT_EQ(pollsUntilIdle(), HostPanel::kIdlePolls);
  }
  // The time to the next tick, from the clock.
  EXPECT_EQ(host.idles.back(), MsToNextTickAt(10ull * 3600 * 1000 + clock.Milliseconds()));
  // A key or a close request waiting: no idle moment, however long.
  m.panel().TypeKey({'a', 0x1E});
  EXPECT_EQ(pollsUntilIdle(), 0);
  // The key is taken first so that the close request alone accounts for the second 0.
  Regs take;
  take.ax = 0x1000;
  m.pc().Int16(take);
  m.panel().RequestClose();
  EXPECT_EQ(pollsUntilIdle(), 0);
}

TEST_F(MachineTest, FullBufferDropsTheKeyWithAClick) {
  Machine m(config, clock);
  // Fifteen is the capacity of the PC's 16-slot ring buffer, where one slot stays free to tell
  // full from empty.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(m.panel().TypeKey({'a', 0x1E}));
  EXPECT_TRUE(m.speaker().tones().empty());
  EXPECT_FALSE(m.panel().TypeKey({'b', 0x30}));
  ASSERT_EQ(m.speaker().tones().size(), 1u);
  EXPECT_EQ(m.speaker().tones()[0].hertz, HostPanel::kFullBufferHz);
  // The refused key has pushed out none of the earlier ones.
  EXPECT_EQ(m.keyboard().Waiting(), 15);
}

TEST_F(MachineTest, DelayTellsTheHostAndMovesTheClock) {
  Machine m(config, clock);
  Recorder host;
  m.panel().SetHooks(&host);
  m.pc().Delay(75);
  EXPECT_EQ(clock.Milliseconds(), 75u);
  EXPECT_EQ(host.delays, (std::vector<uint32_t>{75}));
  // With the hooks detached the delay must still advance the clock: 75 + 5 = 80.
  m.panel().SetHooks(nullptr);
  m.pc().Delay(5);
  EXPECT_EQ(clock.Milliseconds(), 80u);
}

TEST_F(MachineTest, EnglishCheckerAnswersThroughInt16OnlyWhenPresent) {
  // A length byte, that many letters, then a zero.
  std::vector<uint8_t> buffer{3, 'c', 'a', 't', 0};
  Regs presence;
  presence.ax = 0xED00;
  presence.bx = 0xED0E;
  presence.dsSi = buffer;
  {
    Machine m(config, clock);  // no dictionary configured
    // Works on a copy because the call writes its answer into ax, and the same request is sent
    // again below.
    Regs r = presence;
    m.pc().Int16(r);
    EXPECT_NE(r.ax, 1);
  }
  config.englishDictionary = DefaultEnglishDictionary();
  // Skips only after the case without a dictionary has run, so that half is checked on every
  // system.
  if (config.englishDictionary.empty()) GTEST_SKIP() << "hunspell-en-us is not installed";
  Machine m(config, clock);
  Regs r = presence;
  m.pc().Int16(r);
  EXPECT_EQ(r.ax, 1);
  Regs check = presence;
  check.bx = 0xED01;
  m.pc().Int16(check);
  EXPECT_EQ(check.ax, 0);
}

TEST_F(MachineTest, VideoBiosFollowsTheConfiguration) {
  // With no display code, function 1A00h must not echo 0x1A in al, which is how a program learns
  // that the call is supported.
  config.displayCode.reset();
  config.ega = EgaInfo{0, 3, 3};
  config.videoMode = 7;
  Machine m(config, clock);
  Regs dcc;
  dcc.ax = 0x1A00;
  m.pc().Int10(dcc);
  EXPECT_NE(dcc.al(), 0x1A);
  Regs ega;
  ega.ax = 0x1200;
  ega.bx = 0x0010;
  m.pc().Int10(ega);
  EXPECT_EQ(ega.cl(), 3);
  // No mode has been set through Int10, so the 7 read here comes straight from the configuration.
  Regs get;
  get.ax = 0x0F00;
  m.pc().Int10(get);
  EXPECT_EQ(get.al(), 7);
}

}  // namespace
}  // namespace speller
