// The Hercules pictures of the spell check: the progress and end boxes, and
// the misspelled-word and store-word dialogs, copied from the pictures taken
// at start-up. The pass keeps the whole page itself, so these keep nothing.
#include "display/herc_display.h"
#include "display/screen_texts.h"
#include "text/line_record.h"

namespace speller {

void HerculesDisplay::DrawProgressBox(int32_t lineNumber) {
  DrawShadowBox(100, 225, 270, 60, 10);
  DrawText(105, 35, 1, kProgressText);
  DrawBigNumber(lineNumber);
}

// The box is cleared and written over; the window is left to the background
// redraw, so nothing is put back afterwards.
void HerculesDisplay::DrawPassFinishedBox() {
  FillRect(101, 227, 266, 58, 1);
  DrawText(105, 37, 1, kFinishedText);
  DrawText(130, 39, 1, kPressText);
  DrawKeyCap(130, 43, 1, Tis("Enter"));
}

void HerculesDisplay::TakeAwayPassFinishedBox() {}

// Five rows up from row 12; the pass has kept the page just before the
// highlight.
void HerculesDisplay::ShowMisspelledWordDialog(int16_t cursorRow) {
  const int16_t r = int16_t(cursorRow >= 12 ? cursorRow - 5 : cursorRow);
  ShowDialogImage(DialogPicture::MisspelledWord, int16_t(20 * r + 67), 5);
}

// Putting the kept page back takes box and highlight away at once.
void HerculesDisplay::TakeAwayMisspelledWordDialog(int16_t, int16_t, int16_t) { RestoreScreenPage(); }

// The page is kept under the highlight and the picture, four rows up past
// row 12.
void HerculesDisplay::ShowStoreWordDialog(int16_t cursorRow, int16_t y, int16_t col, int16_t cells) {
  SaveScreenPage();
  InvertCells(y, col, cells);
  const int16_t r = int16_t(cursorRow > 12 ? cursorRow - 4 : cursorRow);
  ShowDialogImage(DialogPicture::PersonalDictionary, int16_t(20 * r + 47), 16);
}

void HerculesDisplay::TakeAwayStoreWordDialog(const LineRecord*, int16_t, int16_t) { RestoreScreenPage(); }

}  // namespace speller
