// The mode changes through the video BIOS, the register state every operation
// leaves behind, and calls that break the callers' limits.
#include <functional>

#include "platform/machine.h"
#include "display_fixture.h"

namespace speller::test {
namespace {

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
    config.displayCode = c.code;
    config.ega = c.ega;
    Machine machine(config, clock);
    Program p(machine.pc(), Build::Vga);
    EXPECT_EQ(CheckDisplay(p), c.expected);
    EXPECT_EQ(machine.videoBios().modeSets(), 0);  // checking changes no mode
  }
}

TEST(VideoMode, EnterLeaveAndReset) {
  VirtualClock clock;
  MachineConfig config;
  Machine machine(config, clock);
  Program p(machine.pc(), Build::Vga);
  EnterGraphicsMode(p);
  EXPECT_TRUE(machine.vga().graphics());
  EXPECT_EQ(machine.vga().Register(8), 0xFF);
  EXPECT_EQ(machine.vga().Register(1), 0x0F);
  EXPECT_EQ(machine.vga().Register(3), 0x00);
  EXPECT_EQ(machine.vga().Register(0), 15);
  EXPECT_EQ(p.display.settings.textColour, 15);
  EXPECT_EQ(p.display.pixelByte[639], 79);
  EXPECT_EQ(p.display.pixelBit[637], 5);
  LeaveGraphicsMode(p);
  EXPECT_FALSE(machine.vga().graphics());
  EXPECT_EQ(machine.videoBios().mode(), 3);
  const int sets = machine.videoBios().modeSets();
  ResetVideoMode(p);
  EXPECT_EQ(machine.videoBios().modeSets(), sets + 1);
  EXPECT_EQ(machine.videoBios().mode(), 3);
}

// Every operation, with ordinary arguments.
const std::vector<std::pair<const char*, std::function<void(Program&)>>>& Operations() {
  static const uint8_t text[] = {0xA1, 0xD5, 0xE8, 0xA2, 0};
  static const std::vector<std::pair<const char*, std::function<void(Program&)>>> ops = {
      {"ClearScreen", [](Program& p) { ClearScreen(p, 4); }},
      {"DrawText", [](Program& p) { DrawText(p, 100, 10, 1, text); }},
      {"DrawTextBold", [](Program& p) { DrawTextBold(p, 100, 10, 0, text); }},
      {"DrawChar", [](Program& p) { DrawChar(p, 100, 10, 0, 0xD5); }},
      {"DrawKeyCap", [](Program& p) { DrawKeyCap(p, 100, 10, 0, Str("Esc")); }},
      {"DrawTitleText", [](Program& p) { DrawTitleText(p, 11, Str("Title")); }},
      {"DrawLogoBitmap", [](Program& p) { DrawLogoBitmap(p); }},
      {"DrawHLine", [](Program& p) { DrawHLine(p, 40, 0, 640, 0); }},
      {"DrawVLine", [](Program& p) { DrawVLine(p, 40, 3, 100, 2); }},
      {"FillRect", [](Program& p) { FillRect(p, 40, 3, 100, 10, 3); }},
      {"DrawOutline", [](Program& p) { DrawOutline(p, 17, 0, 640, 463, 0); }},
      {"DrawShadowBox", [](Program& p) { DrawShadowBox(p, 120, 130, 380, 80, 10); }},
      {"DrawWindowBackground", [](Program& p) { DrawWindowBackground(p, 2); }},
      {"DrawEmptyRow", [](Program& p) { DrawEmptyRow(p, 4); }},
      {"DrawNumberField", [](Program& p) { DrawNumberField(p, 42, 45, 5); }},
      {"DrawBigNumber", [](Program& p) { DrawBigNumber(p, 123); }},
      {"DrawRightArrow", [](Program& p) { DrawRightArrow(p, 82, 24); }},
      {"InvertCells", [](Program& p) { InvertCells(p, 100, 10, 5); }},
      {"ToggleCursor", [](Program& p) { ToggleCursor(p); }},
      {"SaveScreenBand", [](Program& p) { SaveScreenBand(p, 100, 84); }},
      {"RestoreScreenBand", [](Program& p) { RestoreScreenBand(p); }},
      {"ShowDialogImage", [](Program& p) { ShowDialogImage(p, 100, 2); }},
      {"ShiftFieldLeft", [](Program& p) { ShiftFieldLeft(p); }},
      {"ShiftFieldRight", [](Program& p) { ShiftFieldRight(p); }},
      {"PrerenderDialogs", [](Program& p) { PrerenderDialogs(p); }},
  };
  return ops;
}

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
  PrerenderDialogs(p);
  SaveScreenBand(p, 0, 266);
  const auto offscreen = OffScreen();
  static const uint8_t text[] = {0xA1, 0xD5, 0xE8, 0xA2, 0xA3, 0xA4, 0};
  const std::vector<std::function<void(Program&)>> calls = {
      [](Program& p) { DrawText(p, 470, 10, 0, text); },
      [](Program& p) { DrawText(p, -10, 10, 0, text); },
      [](Program& p) { DrawText(p, 100, -3, 0, text); },
      [](Program& p) { DrawText(p, 100, 200, 0, text); },
      [](Program& p) { DrawText(p, 100, 10, 0, nullptr); },
      [](Program& p) { DrawChar(p, 479, 79, 0, 0xA1); },
      [](Program& p) { DrawChar(p, 100, 80, 0, 0xA1); },
      [](Program& p) { DrawCharBold(p, 32000, -32000, 0, 0xD5); },
      [](Program& p) { DrawKeyCap(p, 470, 77, 0, Str("SpaceBar")); },
      [](Program& p) { DrawTitleText(p, 75, Str("far too long a title")); },
      [](Program& p) { DrawHLine(p, 480, 0, 640, 0); },
      [](Program& p) { DrawHLine(p, 100, -50, 100, 0); },
      [](Program& p) { DrawHLine(p, 100, 700, 10, 0); },
      [](Program& p) { DrawHLine(p, 100, 0, 10, 7); },
      [](Program& p) { DrawVLine(p, -100, 700, 1000, 0); },
      [](Program& p) { DrawVLine(p, 400, 10, 32767, 0); },
      [](Program& p) { FillRect(p, 400, 600, 32767, 32767, 1); },
      [](Program& p) { FillRect(p, -20, -20, 40, 40, 2); },
      [](Program& p) { FillRect(p, 100, 100, 0, -5, 1); },
      [](Program& p) { FillRect(p, 100, 100, 10, 10, -1); },
      [](Program& p) { DrawShadowBox(p, 5, 600, 100, 30, 10); },
      [](Program& p) { DrawBox(p, 470, 630, 50, 50, 3, 2); },
      [](Program& p) { DrawWindowBackground(p, 9); },
      [](Program& p) { DrawNumberField(p, -2147483647 - 1, 3, 11); },
      [](Program& p) { DrawBigDigit(p, 79, 12); },
      [](Program& p) { DrawBigDigit(p, -1, 3); },
      [](Program& p) { DrawBigNumber(p, 2147483647); },
      [](Program& p) { UpdateBigNumber(p, -5); },
      [](Program& p) { DrawLeftArrow(p, 475, 79); },
      [](Program& p) { InvertCells(p, 470, -5, 200); },
      [](Program& p) { InvertCells(p, 100, 10, -30); },
      [](Program& p) { ShowDialogImage(p, 450, 40); },
      [](Program& p) { ShowDialogImage(p, -30, -10); },
      [](Program& p) {
        p.editor.cursorRow = 40;
        ToggleCursor(p);
        p.editor.cursorRow = 21;
        p.editor.cursorColumn = 300;
        p.keys.cursorHeight = 60000;
        ToggleCursor(p);
      },
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    calls[i](p);
    ASSERT_EQ(OffScreen(), offscreen) << "call " << i;
  }
}

TEST_F(DisplayTest, BandsOutsideTheScreenAreCut) {
  SaveScreenBand(p, 400, 200);
  EXPECT_EQ(p.display.bandTop, 400);
  EXPECT_EQ(p.display.bandLines, 80);
  SaveScreenBand(p, -10, 30);
  EXPECT_EQ(p.display.bandTop, 0);
  EXPECT_EQ(p.display.bandLines, 20);
  SaveScreenBand(p, 500, 10);  // nothing to keep: the slot stays
  EXPECT_EQ(p.display.bandTop, 0);
  EXPECT_EQ(p.display.bandLines, 20);
}

}  // namespace
}  // namespace speller::test
