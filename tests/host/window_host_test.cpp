// The window host on SDL's dummy video driver (no display needed): key presses
// and the close button reach the BIOS buffer as keystrokes.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "host/window_host.h"

namespace speller {
namespace {

class WindowHostTest : public testing::Test {
 protected:
  void SetUp() override {
    // Asked for by name, the dummy driver is accepted as a display. (The
    // offscreen driver would do too, but its EGL libraries leak at exit.)
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    host = WindowHost::Open(machine.panel(), 1, &error);
    if (!host) GTEST_SKIP() << "no dummy video driver: " << error;
    machine.panel().SetHooks(host.get());
  }
  void TearDown() override {
    machine.panel().SetHooks(nullptr);
    host.reset();
    SDL_setenv("SDL_VIDEODRIVER", "", 1);
  }
  // Polls until the host has pumped its events (it does so every few ms).
  void PollFor(uint32_t ms) {
    const uint64_t end = SDL_GetTicks64() + ms;
    while (SDL_GetTicks64() < end) {
      Regs r;
      r.setAh(0x11);
      machine.pc().Int16(r);
    }
  }
  KeyStroke Take() {
    Regs r;
    r.setAh(0x10);
    machine.pc().Int16(r);
    return KeyStroke{r.al(), r.ah(), false};
  }
  VirtualClock clock;
  Machine machine{MachineConfig{}, clock};
  std::unique_ptr<WindowHost> host;
};

TEST_F(WindowHostTest, KeyPressesBecomeKeystrokes) {
  for (SDL_Scancode code : {SDL_SCANCODE_F5, SDL_SCANCODE_LEFT}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = code == SDL_SCANCODE_LEFT ? KMOD_LCTRL : KMOD_NONE;
    SDL_PushEvent(&e);
  }
  PollFor(30);
  ASSERT_EQ(machine.keyboard().Waiting(), 2);
  const KeyStroke f5 = Take(), ctrlLeft = Take();
  EXPECT_EQ(f5.ascii, 0);
  EXPECT_EQ(f5.scan, 0x3F);
  EXPECT_EQ(ctrlLeft.ascii, 0xE0);
  EXPECT_EQ(ctrlLeft.scan, 0x73);
}

TEST_F(WindowHostTest, ClosingTheWindowTypesAltX) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  PollFor(30);
  ASSERT_EQ(machine.keyboard().Waiting(), 1);
  const KeyStroke k = Take();
  EXPECT_EQ(k.ascii, 0);
  EXPECT_EQ(k.scan, 0x2D);
}

}  // namespace
}  // namespace speller
