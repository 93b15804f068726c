// The VGA pictures of the file screens: the Load File screen, its name
// prompt and boxes, the disk-error boxes, the save and conversion boxes.
#include "display/screen_texts.h"
#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {

// The background is drawn first, in the textColour and textBackground the caller left. On return
// textColour is 15, textBackground 2 and highlightBackground 12.
void VgaDisplay::DrawLoadFileScreen() {
  DrawingSettings& s = settings;
  DrawWindowBackground(2);
  // Two lines in colour 0 along the work area's edges.
  s.textColour = 0;
  DrawHLine(41, 8, 623, 0);
  DrawHLine(478, 8, 623, 0);
  s.textBackground = 15;
  s.textColour = 8;
  FillRect(19, 2, 636, 20, 3);
  s.textColour = 11;
  s.highlightBackground = 8;
  DrawTextBold(19, 20, 1, kMakerText);
  s.textColour = 15;
  s.textBackground = 4;
  FillRect(52, 80, 480, 20, 0);
  DrawTextBold(52, 35, 0, kLoadFileText);
  s.highlightBackground = 12;
  s.textBackground = 2;
}

void VgaDisplay::DrawNamePrompt() {
  DrawingSettings& s = settings;
  s.textColour = 15;
  s.frameColour = 8;
  s.highlightBackground = 12;
  s.textBackground = 2;
  FillRect(112, 80, 480, 2, 2);
  s.boxFill = 0;
  s.textBackground = 0;
  DrawBox(72, 80, 480, 40, 0, 0);
  DrawBox(114, 80, 480, 30, 0, 0);
  s.textColour = 13;
  DrawKeyCap(117, 31, 0, kEscCap);
  s.textColour = 15;
  DrawText(82, 11, 0, kAskNameText);
  DrawTextBold(117, 37, 0, kQuitText);
  DrawOutline(81, 306, 239, 22, 0);
}

// Pixel column 1 of the insertion cell on lines 88 to 98, by exclusive-or.
void VgaDisplay::ToggleInsertionBar(int16_t column, bool) {
  // Select 0 makes K 15 whatever set/reset holds: a pixel of colour 0 turns 15, and a second call
  // turns it back.
  vga::XorBegin(*this, 0);
  vga::SetMask(*this, 0x40);
  for (int y = 88; y <= 98; ++y) {
    uint16_t offset;
    if (vga::CellOffset(*this, y, column, offset)) vga::XorByte(*this, offset);
  }
  vga::SetMask(*this, 0xFF);
  vga::XorEnd(*this);
}

void VgaDisplay::ClearNamePrompt() {
  settings.textBackground = 2;
  FillRect(112, 80, 480, 32, 2);
}

void VgaDisplay::DrawFieldText(const uint8_t* text) {
  settings.textBackground = 0;
  DrawText(82, 39, 0, text);
  settings.textBackground = 2;
}

// Unlike DrawFieldText, this fills the inside of the frame first, so a shorter name leaves no
// cells of a longer one behind.
void VgaDisplay::ShowChosenName(const uint8_t* text) {
  settings.textBackground = 0;
  FillRect(82, 307, 237, 20, 0);
  DrawTextBold(82, 39, 0, text);
  settings.textBackground = 2;
}

void VgaDisplay::DrawReadingBox() {
  SetStyle({.background = 6, .fill = 6, .frame = 14, .ink = 14});
  DrawBox(162, 180, 280, 80, 0, 0);
  DrawText(192, 35, 0, kReadingText);
}

void VgaDisplay::ClearReadFailure() {
  // The work area's own colours, so that the box leaves no trace.
  settings.textColour = 15;
  settings.textBackground = 2;
  FillRect(152, 180, 320, 90, 2);
}

// A code other than these three draws nothing and leaves the settings alone.
void VgaDisplay::DrawOpenFailureBox(int code) {
  DrawingSettings& s = settings;
  if (code == kFileNotFound) {
    SetStyle({.background = 6, .fill = 6, .frame = 14, .ink = 14});
    DrawBox(152, 190, 260, 81, 0, 0);
    DrawText(182, 27, 0, kFileNotFoundText);
    s.textColour = 13;
    DrawKeyCap(182, 47, 0, kEscCap);
  } else if (code == kDriveNotReady) {
    SetStyle({.background = 8, .fill = 8, .frame = 0, .ink = 14});
    DrawBox(182, 180, 320, 80, 0, 0);
    DrawText(192, 35, 0, kDriveDoorText);
    DrawText(222, 26, 0, kCloseDoorText);
    s.textColour = 13;
    s.frameColour = 13;
    DrawKeyCap(222, 45, 0, kEscCap);
  } else if (code == kUnknownUnit) {
    SetStyle({.background = 8, .fill = 8, .frame = 0, .ink = 14});
    DrawBox(201, 160, 320, 40, 0, 0);
    DrawText(212, 27, 0, kNoSuchDriveText);
    s.frameColour = 13;
    s.textColour = 13;
    DrawKeyCap(212, 48, 0, kEscCap);
  }
}

void VgaDisplay::ClearOpenFailure() {
  SetStyle({.background = 2, .fill = 0, .frame = 15, .ink = 15});
  FillRect(152, 160, 340, 110, 2);
}

void VgaDisplay::DrawTooManyCharactersBox(const uint8_t* where) {
  SetStyle({.background = 6, .fill = 6, .frame = 14, .ink = 14});
  DrawBox(152, 100, 440, 100, 0, 0);
  DrawText(164, 16, 0, kTooManyCharactersText);
  DrawText(189, 16, 0, where);
  DrawText(220, 31, 0, kPressText);
  settings.textColour = 13;
  DrawKeyCap(220, 35, 0, kEscCap);
}

void VgaDisplay::ClearTooManyCharacters() {
  SetStyle({.background = 2, .fill = 0, .frame = 15, .ink = 15});
  FillRect(152, 100, 440, 100, 2);
}

void VgaDisplay::DrawSaveBox(const uint8_t* name) {
  // The kept colours sit in the upper four bits; the box colours go below.
  DrawingSettings& s = settings;
  // OR gives the wanted colour only over clear lower bits: 0x20 becomes 0x25, but 0x22 would
  // become 0x27. The settings are neither saved nor restored here.
  s.boxFill |= 5;
  s.textBackground |= 5;
  s.textColour |= 11;
  s.frameColour |= 11;
  FillRect(82, 70, 500, 20, 0);
  DrawTextBold(82, 35, 0, kSaveFileText);
  DrawOutline(82, 70, 500, 62, 0);
  FillRect(104, 71, 498, 39, 0);
  DrawText(112, 12, 0, kSavedNameText);
  DrawOutline(84, 72, 496, 19, 0);
  DrawOutline(103, 72, 496, 39, 0);
  DrawOutline(111, 308, 248, 22, 0);
  FillRect(112, 309, 246, 20, 0);
  DrawTextBold(112, 40, 0, name);
}

// Sets no colours of its own and draws in those it finds. The outline one pixel outside the box
// thickens its edge.
void VgaDisplay::DrawWritingBox() {
  DrawBox(164, 140, 360, 50, 0, 0);
  DrawOutline(163, 139, 362, 52, 0);
  DrawText(179, 34, 0, kWritingText);
}

void VgaDisplay::DrawConversionRefusedBox() {
  DrawShadowBox(120, 130, 380, 80, 10);
  DrawText(130, 19, 0, kAlreadyKasetText);
  DrawText(160, 35, 0, kPressText);
  settings.textColour = 13;
  DrawKeyCap(160, 39, 0, kEscCap);
}

void VgaDisplay::DrawConvertingBox() {
  DrawShadowBox(120, 195, 230, 100, 10);
  DrawText(135, 26, 0, kConvertingText);
  DrawText(174, 44, 0, kLineText);
  settings.textColour = 13;  // the counter's digits
}

// Leaves textColour 14 on textBackground 1 for whatever is drawn next.
void VgaDisplay::ShowConvertedDocument() {
  settings.textBackground = 1;
  settings.textColour = 15;
  DrawTextBold(19, profile.status.code, 0, kKasetText);
  settings.textColour = 14;
}

}  // namespace speller
