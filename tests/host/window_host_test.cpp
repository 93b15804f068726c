// The window host on SDL's dummy video driver (no display needed): key
// presses reach the BIOS buffer as keystrokes, the close button asks the
// program to end, Alt-Enter switches full screen without reaching the
// program, and the window opens resizable at a whole factor of the picture.
#include <gtest/gtest.h>

#include <string>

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
  }
  void TearDown() override {
    machine.panel().SetHooks(nullptr);
    host.reset();
    SDL_setenv("SDL_VIDEODRIVER", "", 1);
  }
  void Open(const WindowOptions& options = {}) {
    std::string error;
    host = WindowHost::Open(machine.panel(), options, &error);
    if (!host) GTEST_SKIP() << "no dummy video driver: " << error;
    machine.panel().SetHooks(host.get());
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
  void PushKey(SDL_Scancode code, uint16_t mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  VirtualClock clock;
  MachineConfig config;
  Machine machine{config, clock};
  std::unique_ptr<WindowHost> host;
};

TEST_F(WindowHostTest, KeyPressesBecomeKeystrokes) {
  Open();
  PushKey(SDL_SCANCODE_F5, KMOD_NONE);
  PushKey(SDL_SCANCODE_LEFT, KMOD_LCTRL);
  PollFor(30);
  ASSERT_EQ(machine.keyboard().Waiting(), 2);
  const KeyStroke f5 = Take(), ctrlLeft = Take();
  EXPECT_EQ(f5.ascii, 0);
  EXPECT_EQ(f5.scan, 0x3F);
  EXPECT_EQ(ctrlLeft.ascii, 0xE0);
  EXPECT_EQ(ctrlLeft.scan, 0x73);
}

TEST_F(WindowHostTest, ClosingTheWindowAsksTheProgramToEnd) {
  Open();
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  PollFor(30);
  EXPECT_TRUE(machine.panel().closeRequested());
  EXPECT_EQ(machine.pc().Peek(0x0040, 0x0071) & 0x80, 0x80) << "the BIOS break flag";
  EXPECT_EQ(machine.keyboard().Waiting(), 0) << "no key is made up for it";
}

TEST_F(WindowHostTest, AltEnterSwitchesFullScreenAndTypesNothing) {
  Open();
  const auto full = [&] { return (SDL_GetWindowFlags(host->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  ASSERT_FALSE(full());
  for (bool expected : {true, false}) {
    PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
    PollFor(30);
    EXPECT_EQ(full(), expected);
  }
  PushKey(SDL_SCANCODE_KP_ENTER, KMOD_RALT);
  PollFor(30);
  EXPECT_TRUE(full()) << "the keypad's Enter too";
  EXPECT_EQ(machine.keyboard().Waiting(), 0);
  PushKey(SDL_SCANCODE_RETURN, KMOD_NONE);
  PollFor(30);
  EXPECT_EQ(machine.keyboard().Waiting(), 1) << "Enter alone is the program's";
}

TEST_F(WindowHostTest, OpensResizableWithTheTitleAtAWholeFactor) {
  WindowOptions options;
  options.title = "Tarnvalesk - VGA editor (speller-vga)";
  options.scale = 1;  // the dummy screen (1024x768) has no room for 2
  Open(options);
  SDL_Window* w = host->window();
  EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_EQ(std::string(SDL_GetWindowTitle(w)), options.title);
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
}

TEST_F(WindowHostTest, DefaultScaleIsTheLargestThatFitsTheScreen) {
  SDL_Init(SDL_INIT_VIDEO);  // to learn the dummy screen's size
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0) << SDL_GetError();
  SDL_Quit();
  Open();
  int width = 0, height = 0;
  SDL_GetWindowSize(host->window(), &width, &height);
  const int k = std::max(1, std::min(screen.w / 640, screen.h / 480));
  EXPECT_EQ(width, 640 * k);
  EXPECT_EQ(height, 480 * k);
}

// The Hercules card's 720x348 picture opens in its monitor's 4:3 shape, or
// as it is stored with square pixels.
TEST_F(WindowHostTest, HerculesPictureOpensAtFourToThreeOrSquare) {
  config.videoMode = 7;
  for (bool square : {false, true}) {
    SCOPED_TRACE(square ? "square" : "4:3");
    Machine mono(config, clock);
    WindowOptions options;
    options.scale = 1;
    options.squarePixels = square;
    std::string error;
    std::unique_ptr<WindowHost> h = WindowHost::Open(mono.panel(), options, &error);
    if (!h) GTEST_SKIP() << error;
    int width = 0, height = 0;
    SDL_GetWindowSize(h->window(), &width, &height);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, square ? 348 : 540);
  }
}

}  // namespace
}  // namespace speller
