// The Hercules pictures of the file screens: the Load File screen, its name
// prompt and boxes, the disk-error boxes, the save and conversion boxes.
#include "display/herc_display.h"
#include "display/herc_driver.h"
#include "display/screen_texts.h"

namespace speller {

// Only what the monochrome screen has: no lines along the work area's edges
// (a line there would be lit, and stay on the editor screen).
void HerculesDisplay::DrawLoadFileScreen() {
  DrawWindowBackground(2);
  FillRect(19, 2, 716, 20, 1);
  DrawTextBold(19, 25, 1, kMakerText);
  FillRect(52, 110, 500, 20, 0);
  DrawTextBold(52, 40, 0, kLoadFileText);
}

void HerculesDisplay::DrawNamePrompt() {
  DrawBox(72, 110, 500, 40, 1, 1);
  DrawText(82, 16, 1, kAskNameText);
  DrawOutline(81, 348, 248, 22, 1);
  FillRect(112, 110, 500, 2, 0);
  DrawBox(114, 110, 500, 30, 1, 1);
  DrawKeyCap(117, 36, 1, kEscCap);
  DrawTextBold(117, 42, 1, kQuitText);
}

// The field is lit behind the reversed text, so the bar is the byte with
// only pixel 2 dark on lines 88 to 98, and removing it lights the whole byte
// again.
void HerculesDisplay::ToggleInsertionBar(int16_t column, bool shown) {
  const uint8_t value = shown ? 0xFF : 0xDF;
  for (int y = 88; y <= 98; ++y) herc::WriteAt(*this, y, column, value);
}

void HerculesDisplay::ClearNamePrompt() { FillRect(112, 110, 500, 32, 2); }

void HerculesDisplay::DrawFieldText(const uint8_t* text) { DrawText(82, 45, 1, text); }

void HerculesDisplay::ShowChosenName(const uint8_t* text) {
  FillRect(82, 349, 246, 20, 1);
  DrawTextBold(82, 45, 1, text);
}

void HerculesDisplay::DrawReadingBox() {
  DrawBox(152, 200, 320, 40, 1, 1);
  DrawText(162, 39, 1, kReadingText);
}

void HerculesDisplay::ClearReadFailure() { FillRect(152, 200, 320, 40, 2); }

void HerculesDisplay::DrawOpenFailureBox(int code) {
  if (code == kFileNotFound) {
    DrawBox(152, 200, 320, 40, 1, 1);
    DrawText(162, 33, 1, kFileNotFoundText);
    DrawKeyCap(162, 53, 1, kEscCap);
  } else if (code == kDriveNotReady) {
    DrawBox(152, 200, 320, 70, 1, 1);
    DrawText(162, 38, 1, kDriveDoorText);
    DrawText(192, 28, 1, kCloseDoorTextHercules);
    DrawKeyCap(192, 47, 1, kEscCap);
  } else if (code == kUnknownUnit) {
    DrawText(162, 25, 0, Tis("Unknown unit"));
  }
}

void HerculesDisplay::ClearOpenFailure() { FillRect(152, 200, 320, 70, 2); }

void HerculesDisplay::DrawTooManyCharactersBox(const uint8_t* where) {
  DrawBox(146, 120, 480, 90, 1, 1);
  DrawText(154, 19, 1, kTooManyCharactersText);
  DrawText(178, 19, 1, where);
  DrawText(202, 40, 1, kPressText);
  DrawKeyCap(202, 44, 1, kEscCap);
}

void HerculesDisplay::ClearTooManyCharacters() { FillRect(146, 120, 480, 90, 2); }

void HerculesDisplay::DrawSaveBox(const uint8_t* name) {
  FillRect(70, 110, 500, 20, 0);
  DrawTextBold(70, 40, 0, kSaveFileText);
  DrawOutline(70, 110, 500, 22, 0);
  FillRect(92, 110, 500, 40, 1);
  DrawText(100, 17, 1, kSavedNameText);
  DrawOutline(69, 109, 502, 64, 1);
  DrawOutline(68, 108, 504, 66, 1);
  DrawOutline(99, 348, 248, 22, 1);
  FillRect(100, 349, 246, 20, 1);
  DrawTextBold(100, 45, 1, name);
}

void HerculesDisplay::DrawWritingBox() {
  DrawBox(152, 200, 320, 40, 1, 1);
  DrawOutline(151, 199, 322, 42, 1);
  DrawOutline(150, 198, 324, 44, 1);
  DrawText(162, 39, 1, kWritingText);
}

void HerculesDisplay::DrawConversionRefusedBox() {
  DrawShadowBox(100, 150, 420, 60, 10);
  DrawText(105, 24, 1, kAlreadyKasetText);
  DrawText(130, 40, 1, kPressText);
  DrawKeyCap(130, 44, 1, kEscCap);
}

void HerculesDisplay::DrawConvertingBox() {
  DrawShadowBox(100, 225, 270, 60, 10);
  DrawText(105, 39, 1, kConvertingText);
  DrawText(134, 52, 1, kLineText);
}

// The window is cleared too: the background redraw draws every row anew.
void HerculesDisplay::ShowConvertedDocument() {
  DrawTextBold(19, profile.status.code, 0, kKasetText);
  DrawWindowBackground(0);
}

}  // namespace speller
