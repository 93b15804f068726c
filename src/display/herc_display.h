// The Hercules forms of the drawing operations (720x348, one bit a pixel,
// page 1 shown and drawn on, page 0 the kept copy). Each is built from the
// techniques of herc_driver.h.
#pragma once
#include <vector>

#include "display/display.h"

namespace speller {

// Draws the program's screens in page 1 memory, from single lines and glyphs up to whole boxes and
// dialogs. EnterGraphicsMode fills the row table that turns cell positions into offsets, so it
// comes before drawing and before PrerenderDialogs. The dialog pictures are drawn once, held as
// byte images and copied in by ShowDialogImage. Page 0 holds a single kept copy, so a second save
// replaces the first, and ClearScreen blanks it too.
class HerculesDisplay final : public Display {
 public:
  HerculesDisplay(Pc& pc, const BuildProfile& profile) : Display(pc, profile) {}

  bool DisplaySupported() override { return true; }
  void EnterGraphicsMode() override;
  void LeaveGraphicsMode() override;
  void SetTextColour(uint8_t colour) override { settings.textColour = colour; }
  void ClearScreen(uint8_t colour) override;
  void DrawHLine(int16_t y, int16_t x, int16_t length, int16_t pattern) override;
  void DrawVLine(int16_t y, int16_t x, int16_t length, int16_t pattern) override;
  void FillRect(int16_t y, int16_t x, int16_t width, int16_t height, int16_t pattern) override;
  void DrawOutline(int16_t y, int16_t x, int16_t width, int16_t height, int16_t alternate) override;
  void DrawBox(int16_t y, int16_t x, int16_t width, int16_t height, int16_t fillPattern,
               int16_t linePattern) override;
  void DrawShadowBox(int16_t y, int16_t x, int16_t width, int16_t height, int16_t shadow) override;
  void DrawWindowBackground(int16_t pattern) override;
  void DrawLeftArrow(int16_t y, int16_t col) override;
  void DrawRightArrow(int16_t y, int16_t col) override;
  // Covers 20 lines from y and stops before column col + count. Complementing twice gives the old
  // bytes back, so the same call also removes the inversion.
  void InvertCells(int16_t y, int16_t col, int16_t count) override;
  void InvertCursor(int16_t row, int16_t cell, int16_t top, int16_t lines, bool thai) override;
  void SaveScreenBand(int16_t y, int16_t lines) override;
  void RestoreScreenBand() override;
  void SaveScreenPage() override;
  void RestoreScreenPage() override;
  // The three pictures overlap on the page, so each is taken before the next is drawn. On false an
  // image got no memory and the adapter is already back in text mode.
  bool PrerenderDialogs() override;
  void ShowDialogImage(DialogPicture image, int16_t y, int16_t col) override;
  void ShiftFieldLeft() override;
  void ShiftFieldRight() override;

  void DrawErrorBox(const uint8_t* message) override;
  void DrawQuitPromptBox() override;
  void DrawHelpBox() override;
  void DrawLoadFileScreen() override;
  void DrawNamePrompt() override;
  void ClearNamePrompt() override;
  void ToggleInsertionBar(int16_t column, bool shown) override;
  void DrawFieldText(const uint8_t* text) override;
  void ShowChosenName(const uint8_t* text) override;
  void DrawReadingBox() override;
  void ClearReadFailure() override;
  void DrawOpenFailureBox(int code) override;
  void ClearOpenFailure() override;
  void DrawTooManyCharactersBox(const uint8_t* where) override;
  void ClearTooManyCharacters() override;
  void DrawSaveBox(const uint8_t* name) override;
  void DrawWritingBox() override;
  void DrawConversionRefusedBox() override;
  void DrawConvertingBox() override;
  void ShowConvertedDocument() override;
  void DrawProgressBox(int32_t lineNumber) override;
  void DrawPassFinishedBox() override;
  void TakeAwayPassFinishedBox() override;
  void ShowMisspelledWordDialog(int16_t cursorRow) override;
  void TakeAwayMisspelledWordDialog(int16_t y, int16_t col, int16_t cells) override;
  void ShowStoreWordDialog(int16_t cursorRow, int16_t y, int16_t col, int16_t cells) override;
  void TakeAwayStoreWordDialog(const LineRecord* line, int16_t row, int16_t leftColumn) override;

 private:
  void DrawGlyph(int16_t y, int16_t col, int16_t highlight, uint8_t b, bool bold) override;
  void DrawKeyCapFrame(int16_t y, int x0, int m, int16_t highlight) override;
  void BeginTitleBytes() override {}
  void DrawTitleByte(int y, int col, uint8_t ink) override;
  // Stops at a zero byte or at size. A spacing glyph that would reach the marker column draws "+"
  // there instead; otherwise the rest is cleared through that column first, so that "<" survives.
  void DrawRowCells(const LineRecord* line, int y, const uint8_t* text, size_t size, size_t at) override;
  void DrawEmptyRowCells(int16_t row) override;
  void DrawDigitCells(int16_t col, int16_t digit) override;
  uint16_t DrawnColours() const override;
  int BigDigitTop() const override;
  bool RowsAtScreen(int top, int lines) const override;
  void InvertArea(int top, int lines, int col0, int col1);

  void DrawMarker(int y, uint8_t marker);
  void DrawArrow(int16_t y, int16_t col, const std::array<uint16_t, 9>& picture);
  void CopyPage(bool save);
  void TakeImage(int16_t top, int16_t col, int16_t width, int16_t height, std::vector<uint8_t>& image);
  void DrawHelpPicture();
  void DrawMisspelledWordDialog();
  void DrawPersonalDictionaryDialog();
};

}  // namespace speller
