// The mode changes through the video BIOS, the register state every operation
// leaves behind, and calls that break the callers' limits.
#include <functional>

#include "console/keyboard_input.h"
#include "platform/machine.h"
#include "display/vga_driver.h"
#include "display_fixture.h"

namespace speller::test {
namespace {

// Each case gets a fresh Machine, so the configured display comes from that case alone and the
// mode-set count starts at zero. With a display code present the result is that code. With nullopt
// it is worked out from the EGA data instead: a first value of 1 gives 5, while with 0 there a
// last value of 9 or 3 gives 3 and 6 gives 4.
TEST(VideoMode, CheckDisplayReportsTheDisplayCombination) {
  struct {
    std::optional<uint8_t> code;
    EgaInfo ega;
    int expected;
  } cases[] = {{8, {}, 8},           {7, {}, 7},           {std::nullopt, {0, 3, 9}, 3},
               {std::nullopt, {0, 3, 3}, 3}, {std::nullopt, {0, 3, 6}, 4}, {std::nullopt, {1, 3, 9}, 5}};
  for (const auto& c : cases) {
    VirtualClock clock;
    MachineConfig config;
    // The configuration must be complete before the Machine is built from it.
    config.displayCode = c.code;
    config.ega = c.ega;
    Machine machine(config, clock);
    Program p(machine.pc(), Build::Vga);
    EXPECT_EQ(vga::CheckDisplay(p.pc), c.expected);
    EXPECT_EQ(machine.videoBios().modeSets(), 0);  // checking changes no mode
  }
}

TEST(VideoMode, EnterLeaveAndReset) {
  VirtualClock clock;
  MachineConfig config;
  Machine machine(config, clock);
  Program p(machine.pc(), Build::Vga);
  // After this call the registers must hold the resting state drawing code starts from: 8 (bit
  // mask) 0xFF lets all eight pixels of a byte through, 1 (enable set/reset) 0x0F covers all four
  // planes, 3 (function select) 0 means plain replace, and 0 (set/reset) holds the text colour.
  p.display.EnterGraphicsMode();
  EXPECT_TRUE(machine.vga().graphics());
  EXPECT_EQ(machine.vga().Register(8), 0xFF);
  EXPECT_EQ(machine.vga().Register(1), 0x0F);
  EXPECT_EQ(machine.vga().Register(3), 0x00);
  EXPECT_EQ(machine.vga().Register(0), 15);
  EXPECT_EQ(p.display.settings.textColour, 15);
  // The lookup tables split an x coordinate into byte and pixel within it: 639 / 8 = 79, the last
  // byte of a line, and 637 - 79 * 8 = 5.
  EXPECT_EQ(p.display.pixelByte[639], 79);
  EXPECT_EQ(p.display.pixelBit[637], 5);
  p.display.LeaveGraphicsMode();
  EXPECT_FALSE(machine.vga().graphics());
  EXPECT_EQ(machine.videoBios().mode(), 3);
  // Mode 3 is already set here, so the mode number alone could not show that ResetVideoMode did
  // anything. Counting from this point proves it makes exactly one more BIOS mode set.
  const int sets = machine.videoBios().modeSets();
  p.display.ResetVideoMode();
  EXPECT_EQ(machine.videoBios().modeSets(), sets + 1);
  EXPECT_EQ(machine.videoBios().mode(), 3);
}

// Every operation, with ordinary arguments.
const std::vector<std::pair<const char*, std::function<void(Program&)>>>& Operations() {
  // Static storage lets the lambdas below use the text without capturing it, and keeps the bytes
  // alive after this function returns. The zero ends the string.
  static const uint8_t text[] = {0xA1, 0xD5, 0xE8, 0xA2, 0};
  static const std::vector<std::pair<const char*, std::function<void(Program&)>>> ops = {
      {"ClearScreen", [](Program& p) { p.display.ClearScreen(4); }},
      {"DrawText", [](Program& p) { p.display.DrawText(100, 10, 1, text); }},
      {"DrawTextBold", [](Program& p) { p.display.DrawTextBold(100, 10, 0, text); }},
      {"DrawChar", [](Program& p) { p.display.DrawChar(100, 10, 0, 0xD5); }},
      {"DrawKeyCap", [](Program& p) { p.display.DrawKeyCap(100, 10, 0, Str("Esc")); }},
      {"DrawTitleText", [](Program& p) { p.display.DrawTitleText(11, Str("Title")); }},
      {"DrawLogoBitmap", [](Program& p) { p.display.DrawLogoBitmap(); }},
      {"DrawHLine", [](Program& p) { p.display.DrawHLine(40, 0, 640, 0); }},
      {"DrawVLine", [](Program& p) { p.display.DrawVLine(40, 3, 100, 2); }},
      {"FillRect", [](Program& p) { p.display.FillRect(40, 3, 100, 10, 3); }},
      {"DrawOutline", [](Program& p) { p.display.DrawOutline(17, 0, 640, 463, 0); }},
      {"DrawShadowBox", [](Program& p) { p.display.DrawShadowBox(120, 130, 380, 80, 10); }},
      {"DrawWindowBackground", [](Program& p) { p.display.DrawWindowBackground(2); }},
      {"DrawEmptyRow", [](Program& p) { p.display.DrawEmptyRow(4); }},
      {"DrawNumberField", [](Program& p) { p.display.DrawNumberField(42, 45, 5); }},
      {"DrawBigNumber", [](Program& p) { p.display.DrawBigNumber(123); }},
      {"DrawRightArrow", [](Program& p) { p.display.DrawRightArrow(82, 24); }},
      {"InvertCells", [](Program& p) { p.display.InvertCells(100, 10, 5); }},
      {"ToggleCursor", [](Program& p) { ToggleCursor(p.console); }},
      {"SaveScreenBand", [](Program& p) { p.display.SaveScreenBand(100, 84); }},
      {"RestoreScreenBand", [](Program& p) { p.display.RestoreScreenBand(); }},
      {"ShowDialogImage", [](Program& p) { p.display.ShowDialogImage(DialogPicture::MisspelledWord, 100, 2); }},
      {"ShiftFieldLeft", [](Program& p) { p.display.ShiftFieldLeft(); }},
      {"ShiftFieldRight", [](Program& p) { p.display.ShiftFieldRight(); }},
      {"PrerenderDialogs", [](Program& p) { p.display.PrerenderDialogs(); }},
  };
  // The reference stays valid for callers because the list is a static local, built on the first
  // call.
  return ops;
}

// The operations run one after another on the same card, in list order, so each starts from
// whatever its predecessor left. The order matters: SaveScreenBand stands before
// RestoreScreenBand, which needs a band to put back. Checking inside the loop names the first
// operation that leaves a register changed.
TEST_F(DisplayTest, EveryOperationLeavesEnableSetResetAndReplace) {
  for (const auto& [name, op] : Operations()) {
    op(p);
    EXPECT_EQ(card().Register(1), 0x0F) << name;
    EXPECT_EQ(card().Register(3), 0x00) << name;
  }
}

// Calls outside the limits the callers keep: clipped or ignored, and never a
// write into the band slot or the dialog image.
TEST_F(DisplayTest, CallsOutsideTheLimitsStayOnTheScreen) {
  // Both off-screen areas are filled before the snapshot, as these two calls write there
  // themselves. A snapshot taken earlier would differ from the later ones without any stray write.
  p.display.PrerenderDialogs();
  p.display.SaveScreenBand(0, 266);
  const auto offscreen = OffScreen();
  static const uint8_t text[] = {0xA1, 0xD5, 0xE8, 0xA2, 0xA3, 0xA4, 0};
  const std::vector<std::function<void(Program&)>> calls = {
      [](Program& p) { p.display.DrawText(470, 10, 0, text); },
      [](Program& p) { p.display.DrawText(-10, 10, 0, text); },
      [](Program& p) { p.display.DrawText(100, -3, 0, text); },
      [](Program& p) { p.display.DrawText(100, 200, 0, text); },
      [](Program& p) { p.display.DrawText(100, 10, 0, nullptr); },
      [](Program& p) { p.display.DrawChar(479, 79, 0, 0xA1); },
      [](Program& p) { p.display.DrawChar(100, 80, 0, 0xA1); },
      [](Program& p) { p.display.DrawCharBold(32000, -32000, 0, 0xD5); },
      [](Program& p) { p.display.DrawKeyCap(470, 77, 0, Str("SpaceBar")); },
      [](Program& p) { p.display.DrawTitleText(75, Str("far too long a title")); },
      [](Program& p) { p.display.DrawHLine(480, 0, 640, 0); },
      [](Program& p) { p.display.DrawHLine(100, -50, 100, 0); },
      [](Program& p) { p.display.DrawHLine(100, 700, 10, 0); },
      [](Program& p) { p.display.DrawHLine(100, 0, 10, 7); },
      [](Program& p) { p.display.DrawVLine(-100, 700, 1000, 0); },
      [](Program& p) { p.display.DrawVLine(400, 10, 32767, 0); },
      [](Program& p) { p.display.FillRect(400, 600, 32767, 32767, 1); },
      [](Program& p) { p.display.FillRect(-20, -20, 40, 40, 2); },
      [](Program& p) { p.display.FillRect(100, 100, 0, -5, 1); },
      [](Program& p) { p.display.FillRect(100, 100, 10, 10, -1); },
      [](Program& p) { p.display.DrawShadowBox(5, 600, 100, 30, 10); },
      [](Program& p) { p.display.DrawBox(470, 630, 50, 50, 3, 2); },
      [](Program& p) { p.display.DrawWindowBackground(9); },
      [](Program& p) { p.display.DrawNumberField(-2147483647 - 1, 3, 11); },
      [](Program& p) { p.display.DrawBigDigit(79, 12); },
      [](Program& p) { p.display.DrawBigDigit(-1, 3); },
      [](Program& p) { p.display.DrawBigNumber(2147483647); },
      [](Program& p) { p.display.UpdateBigNumber(-5); },
      [](Program& p) { p.display.DrawLeftArrow(475, 79); },
      [](Program& p) { p.display.InvertCells(470, -5, 200); },
      [](Program& p) { p.display.InvertCells(100, 10, -30); },
      [](Program& p) { p.display.ShowDialogImage(DialogPicture::MisspelledWord, 450, 40); },
      [](Program& p) { p.display.ShowDialogImage(DialogPicture::MisspelledWord, -30, -10); },
      [](Program& p) {
        p.editor.cursorRow = 40;
        ToggleCursor(p.console);
        p.editor.cursorRow = 21;
        p.editor.cursorColumn = 300;
        p.keys.cursorHeight = 60000;
        ToggleCursor(p.console);
      },
  };
  // State carries over between calls, so damage by one would show up in every later comparison.
  // ASSERT stops at the first difference, and the index in the message counts from 0 in the list
  // above.
  for (size_t i = 0; i < calls.size(); ++i) {
    calls[i](p);
    ASSERT_EQ(OffScreen(), offscreen) << "call " << i;
  }
}

TEST_F(DisplayTest, BandsOutsideTheScreenAreCut) {
  p.display.SaveScreenBand(400, 200);
  EXPECT_EQ(p.display.bandTop, 400);
  EXPECT_EQ(p.display.bandLines, 80);
  p.display.SaveScreenBand(-10, 30);
  EXPECT_EQ(p.display.bandTop, 0);
  EXPECT_EQ(p.display.bandLines, 20);
  p.display.SaveScreenBand(500, 10);  // nothing to keep: the slot stays
  EXPECT_EQ(p.display.bandTop, 0);
  EXPECT_EQ(p.display.bandLines, 20);
}

}  // namespace
}  // namespace speller::test
