// The VGA pictures of the spell check: the progress and end boxes, and the
// misspelled-word and store-word dialogs with the bands they keep.
#include "display/screen_texts.h"
#include "display/vga_display.h"
#include "text/line_record.h"

namespace speller {
namespace {

// The plane select of the spell check's highlight.
constexpr uint8_t kSpellHighlight = 0xF5;

}  // namespace

void VgaDisplay::DrawProgressBox(int32_t lineNumber) {
  SaveScreenBand(121, 85);
  settings.boxFill = 12, settings.textBackground = 12, settings.frameColour = 14;
  DrawShadowBox(135, 196, 222, 70, 10);
  DrawText(140, 29, 0, kProgressText);
  DrawBigNumber(lineNumber);
  settings.textBackground = 1;
}

void VgaDisplay::DrawPassFinishedBox() {
  SetStyle({.background = 9, .fill = 9, .frame = 15, .ink = 15});
  DrawShadowBox(135, 196, 222, 70, 10);
  DrawText(144, 31, 0, kFinishedText);
  DrawText(174, 33, 0, kPressText);
  settings.textColour = 13;
  DrawKeyCap(174, 37, 0, Tis("Enter"));
  settings.textColour = 14;
  settings.textBackground = 1;
}

void VgaDisplay::TakeAwayPassFinishedBox() { RestoreScreenBand(); }

// The box below the word's row, or above it near the window's foot, over a
// band of 84 lines it keeps.
void VgaDisplay::ShowMisspelledWordDialog(int16_t cursorRow) {
  const int16_t r = int16_t(cursorRow >= 17 ? cursorRow - 6 : cursorRow);
  SaveScreenBand(int16_t(20 * r + 47), 84);
  ShowDialogImage(DialogPicture::MisspelledWord, int16_t(20 * r + 53), 2);
}

// The word's highlight goes, then the band comes back.
void VgaDisplay::TakeAwayMisspelledWordDialog(int16_t y, int16_t col, int16_t cells) {
  InvertCells(y, col, cells);
  RestoreScreenBand();
}

// The box is drawn anew at a = 20 r each time, over the band the
// misspelled-word dialog keeps.
void VgaDisplay::ShowStoreWordDialog(int16_t cursorRow, int16_t y, int16_t col, int16_t cells) {
  settings.invertPlanes = kSpellHighlight;  // it stays so afterwards
  InvertCells(y, col, cells);
  const int16_t a = int16_t(20 * (cursorRow >= 18 ? cursorRow - 5 : cursorRow));
  SetStyle({.background = 3, .fill = 3, .frame = 15, .ink = 15});
  FillRect(int16_t(a + 47), 81, 464, 58, 0);
  DrawTextBold(int16_t(a + 53), 21, 0, kStoreWordTitle);
  DrawHLine(int16_t(a + 73), 83, 460, 0);
  DrawOutline(int16_t(a + 47), 81, 464, 58, 0);
  DrawOutline(int16_t(a + 49), 83, 460, 54, 0);
  DrawText(int16_t(a + 78), 12, 0, kStoreWordHelp);
  settings.textColour = 4;
  DrawKeyCap(int16_t(a + 77), 31, 0, Tis("Return"));
  DrawKeyCap(int16_t(a + 77), 50, 0, Tis("Esc"));
  DrawLeftArrow(int16_t(a + 86), 15);
  DrawRightArrow(int16_t(a + 86), 17);
  settings.textColour = 14;
  settings.textBackground = 1;
}

// The line is drawn again, which takes the highlight away.
void VgaDisplay::TakeAwayStoreWordDialog(const LineRecord* line, int16_t row, int16_t leftColumn) {
  DrawDocumentLine(line, row, leftColumn);
}

}  // namespace speller
