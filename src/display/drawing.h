// The drawing operations every screen is made of. Positions: y is the pixel
// line of the top of a 20-line text row, col an 8-pixel text column; lines and
// fills take pixels. Strings are zero-terminated TIS-620 bytes. The callers
// keep to the limits of each operation; a call that breaks them gets clipped
// or ignored drawing, never a write outside the card's memory.
#pragma once
#include <cstdint>

namespace speller {

struct Program;
struct LineRecord;

void SetTextColour(Program& p, uint8_t colour);
void ClearScreen(Program& p, uint8_t colour);
void DrawText(Program& p, int16_t y, int16_t col, int16_t highlight, const uint8_t* text);
void DrawTextBold(Program& p, int16_t y, int16_t col, int16_t highlight, const uint8_t* text);
void DrawChar(Program& p, int16_t y, int16_t col, int16_t highlight, uint8_t b);
void DrawCharBold(Program& p, int16_t y, int16_t col, int16_t highlight, uint8_t b);
void DrawKeyCap(Program& p, int16_t y, int16_t col, int16_t highlight, const uint8_t* text);
void DrawTitleText(Program& p, int16_t col, const uint8_t* text);
// LogoBitmap on lines 0 to 12, text columns 1 to 10, in textColour on black.
void DrawLogoBitmap(Program& p);
void DrawHLine(Program& p, int16_t y, int16_t x, int16_t length, int16_t pattern);
void DrawVLine(Program& p, int16_t y, int16_t x, int16_t length, int16_t pattern);
void FillRect(Program& p, int16_t y, int16_t x, int16_t width, int16_t height, int16_t pattern);
void DrawOutline(Program& p, int16_t y, int16_t x, int16_t width, int16_t height, int16_t alternate);
void DrawBox(Program& p, int16_t y, int16_t x, int16_t width, int16_t height, int16_t fillPattern,
             int16_t linePattern);
void DrawShadowBox(Program& p, int16_t y, int16_t x, int16_t width, int16_t height, int16_t shadow);
void DrawWindowBackground(Program& p, int16_t pattern);
// WindowRowTable: the top line of each window row (PrerenderDialogs fills it).
void FillWindowRowTable(Program& p);
void DrawDocumentLine(Program& p, const LineRecord* line, int16_t row);
void DrawEmptyRow(Program& p, int16_t row);
void DrawNumberField(Program& p, int32_t value, int16_t col, int16_t width);
void DrawBigDigit(Program& p, int16_t col, int16_t digit);
void DrawBigNumber(Program& p, int32_t value);
void UpdateBigNumber(Program& p, int32_t value);
void DrawLeftArrow(Program& p, int16_t y, int16_t col);
void DrawRightArrow(Program& p, int16_t y, int16_t col);
void InvertCells(Program& p, int16_t y, int16_t col, int16_t count);
void ToggleCursor(Program& p);
void SaveScreenBand(Program& p, int16_t y, int16_t lines);
void RestoreScreenBand(Program& p);
int PrerenderDialogs(Program& p);  // 1 when all dialog images are held
void ShowDialogImage(Program& p, int16_t y, int16_t col);  // the misspelled-word dialog
// The pictures the Hercules build keeps on the heap.
enum class DialogPicture { Help, MisspelledWord, PersonalDictionary };
void ShowDialogImage(Program& p, DialogPicture image, int16_t y, int16_t col);
void ShiftFieldLeft(Program& p);
void ShiftFieldRight(Program& p);
void SaveDrawingSettings(Program& p);
void RestoreDrawingSettings(Program& p);

// The Hercules build saves the whole page instead of a band: page 1 is
// copied to page 0 and back.
void SaveScreenPage(Program& p);
void RestoreScreenPage(Program& p);

}  // namespace speller
