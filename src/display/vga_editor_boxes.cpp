// The VGA pictures of the editor's own boxes: the error box, the quit
// prompt and the help screen.
#include "display/screen_texts.h"
#include "display/vga_display.h"

namespace speller {
namespace {

constexpr uint8_t kErrorTitle[] = "Error !";

}  // namespace

void VgaDisplay::DrawErrorBox(const uint8_t* message) {
  SaveDrawingSettings();
  // The kept colours sit in the upper four bits; the box colours go below.
  DrawingSettings& s = settings;
  s.boxFill |= 4;
  s.textBackground |= 4;
  s.frameColour |= 14;
  s.textColour |= 14;
  DrawBox(152, 160, 320, 40, 0, 0);
  DrawText(162, 23, 0, kErrorTitle);
  DrawText(162, 32, 0, message);
  DrawText(162, 48, 0, kPressText);
  s.textColour = uint8_t((s.textColour & 0xF0) | 13);
  DrawKeyCap(162, 52, 0, Tis("Esc"));
  RestoreDrawingSettings();
}

void VgaDisplay::DrawQuitPromptBox() {
  settings.boxFill = 4;
  DrawShadowBox(100, 160, 320, 80, 10);
  DrawText(105, 29, 1, kChangedText);
  DrawText(125, 32, 1, kAskSaveText);
  DrawText(150, 35, 1, kSaveText);
  DrawText(150, 48, 1, kDontSaveText);
  settings.textColour = 13;
  DrawKeyCap(150, 42, 1, Tis("Esc"));
  DrawKeyCap(150, 27, 1, Tis("Enter"));
}

void VgaDisplay::DrawHelpBox() {
  SetStyle({.background = 8, .fill = 8, .frame = 14, .ink = 11});
  DrawBox(90, 88, 464, 240, 0, 0);
  DrawTextBold(99, 21, 0, kMaker);
  for (const HelpLine& line : kHelpLines) {
    DrawKeyCap(line.y, line.keyColumn, 0, Tis(line.key));
    DrawText(line.y, 26, 0, Tis(line.text));
  }
  DrawText(299, 57, 0, kPressText);
  settings.textColour = 14;
  for (int16_t y : {124, 126, 290, 292}) DrawHLine(y, 88, 464, 0);
  settings.textColour = 12;
  DrawKeyCap(299, 61, 0, Tis("Esc"));
  // The shadow: black along the top and the right.
  settings.frameColour = 0;
  settings.textBackground = 0;
  FillRect(75, 103, 464, 15, 0);
  FillRect(90, 552, 15, 225, 0);
}

}  // namespace speller
