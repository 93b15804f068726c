// The display: the drawing operations every screen is made of, on the card
// of the build. Each operation that the two cards draw differently has its
// VGA form in VgaDisplay (vga_*.cpp, beside the VGA driver) and its Hercules
// form in HerculesDisplay (herc_*.cpp, beside the Hercules driver); the
// screens hold a Display and never ask which one it is. Create picks the
// form once, at start-up, from the build profile.
//
// Positions: y is the pixel line of the top of a 20-line text row, col an
// 8-pixel text column; lines and fills take pixels. Strings are
// zero-terminated TIS-620 bytes. Callers keep to the limits of each
// operation; a call that breaks them gets clipped or ignored drawing, never a
// write outside the card's memory.
//
// Flags: `highlight` picks highlightBackground instead of textBackground on
// VGA, dark ink on a lit cell on Hercules; fill patterns are 0..3 (see
// fill_pattern.h; lines exchange 0 and 1). Colours are the VGA's; the
// monochrome card ignores them, so screens set them on both builds alike.
#pragma once
#include <cstdint>
#include <memory>

#include "display/build_profile.h"
#include "display/display_state.h"
#include "platform/pc.h"

namespace speller {

struct LineRecord;

// The pictures the Hercules build keeps on the heap (the VGA keeps only the
// misspelled-word dialog, in video memory).
enum class DialogPicture { Help, MisspelledWord, PersonalDictionary };

class Display : public DisplayState {
 public:
  // The display of the profile's build, on the PC's card.
  static std::unique_ptr<Display> Create(Pc& pc, const BuildProfile& profile);
  virtual ~Display() = default;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  Pc& pc;
  const BuildProfile& profile;

  // --- Video modes.
  // True when the card can show the program: on VGA the display combination
  // code (CheckDisplay) is 7 or 8; the Hercules build checks nothing.
  virtual bool DisplaySupported() = 0;
  // VGA: mode 12h through the BIOS and the controller's steady state.
  // Hercules: page 1 shown in graphics, both pages dark.
  virtual void EnterGraphicsMode() = 0;
  virtual void LeaveGraphicsMode() = 0;
  // Sets the mode the BIOS reports as current again (text mode after
  // LeaveGraphicsMode).
  void ResetVideoMode();

  // --- Colours and the whole screen.
  // textColour, and on VGA the set/reset register with it.
  virtual void SetTextColour(uint8_t colour) = 0;
  // VGA: every pixel of the visible screen in colour. Hercules: both pages dark.
  virtual void ClearScreen(uint8_t colour) = 0;
  // Parks the six colour settings in their upper four bits (each then draws
  // as colour 0 until a caller ORs a colour in) and brings them back.
  void SaveDrawingSettings();
  void RestoreDrawingSettings();
  // The four colour settings of a box at once (see Style).
  void SetStyle(const Style& style);

  // --- Text in 8x20 cells: a spacing byte opens a cell and is drawn opaque,
  // a mark merges into the cell before it; a leading mark goes into the
  // column left of col. Text stops at the right edge of the screen.
  void DrawText(int16_t y, int16_t col, int16_t highlight, const uint8_t* text);
  void DrawTextBold(int16_t y, int16_t col, int16_t highlight, const uint8_t* text);
  void DrawChar(int16_t y, int16_t col, int16_t highlight, uint8_t b);
  void DrawCharBold(int16_t y, int16_t col, int16_t highlight, uint8_t b);
  // Bold text in a rounded frame, from column col + 1.
  void DrawKeyCap(int16_t y, int16_t col, int16_t highlight, const uint8_t* text);
  // The title bar's text: one column a byte, marks not composed, on lines
  // 4 to 14.
  void DrawTitleText(int16_t col, const uint8_t* text);
  // LogoBitmap on lines 0 to 12, text columns 1 to 10, lit on the bar.
  void DrawLogoBitmap();

  // --- Lines, fills and boxes, clipped at the edges of the surface.
  virtual void DrawHLine(int16_t y, int16_t x, int16_t length, int16_t pattern) = 0;
  virtual void DrawVLine(int16_t y, int16_t x, int16_t length, int16_t pattern) = 0;
  virtual void FillRect(int16_t y, int16_t x, int16_t width, int16_t height, int16_t pattern) = 0;
  // VGA: in frameColour, or boxFill when alternate. Hercules: alternate is
  // the line pattern (0 lit, 1 dark).
  virtual void DrawOutline(int16_t y, int16_t x, int16_t width, int16_t height, int16_t alternate) = 0;
  virtual void DrawBox(int16_t y, int16_t x, int16_t width, int16_t height, int16_t fillPattern,
                       int16_t linePattern) = 0;
  // A box whose shadow falls above and to the right, shadow pixels deep.
  virtual void DrawShadowBox(int16_t y, int16_t x, int16_t width, int16_t height, int16_t shadow) = 0;

  // --- The editing window.
  // The window's background between the title bar and the screen's foot.
  virtual void DrawWindowBackground(int16_t pattern) = 0;
  // WindowRowTable: the top line of each window row.
  void FillWindowRowTable();
  // A document line in window row `row`, from cell leftColumn, cut to the
  // window with its end marker ("<" for a hard end, "+" when it goes on).
  void DrawDocumentLine(const LineRecord* line, int16_t row, int16_t leftColumn);
  // The dot of a window row past the document's end.
  void DrawEmptyRow(int16_t row);
  // The text cursor's bar in window row `row`, `cell` cells into the window
  // (0 for its first), inverted, so drawing it twice removes it. The VGA bar
  // is `lines` pixel lines from `top` of the row; the Hercules bar takes its
  // shape from the input language itself (Thai 12 lines from 4, English 2
  // from 16). A row the window does not have draws nothing.
  virtual void InvertCursor(int16_t row, int16_t cell, int16_t top, int16_t lines, bool thai) = 0;

  // --- Numbers and pictures.
  // value left-aligned in the width cells that end just left of col, on the
  // status row, in yellow.
  void DrawNumberField(int32_t value, int16_t col, int16_t width);
  // The progress box's big counter: the whole number, or after an increment
  // only the digits that changed.
  void DrawBigNumber(int32_t value);
  void UpdateBigNumber(int32_t value);
  void DrawBigDigit(int16_t col, int16_t digit);
  // The store-word dialog's 16x9 arrows.
  virtual void DrawLeftArrow(int16_t y, int16_t col) = 0;
  virtual void DrawRightArrow(int16_t y, int16_t col) = 0;

  // --- Inverting: the selection bar and the spell check's highlight. VGA
  // inverts the planes of invertPlanes (column 79 never); Hercules every
  // pixel of the cells.
  virtual void InvertCells(int16_t y, int16_t col, int16_t count) = 0;

  // --- What a dialog covers. The VGA keeps a band of whole lines past the
  // visible screen (at most 266 lines); the Hercules card keeps the whole
  // page in page 0, which holds any band.
  virtual void SaveScreenBand(int16_t y, int16_t lines) = 0;
  virtual void RestoreScreenBand() = 0;
  // The whole page, where the Hercules screens keep it at steps of their
  // own; the VGA screens keep bands instead, so there these do nothing.
  virtual void SaveScreenPage() = 0;
  virtual void RestoreScreenPage() = 0;

  // --- The dialog pictures taken at start-up. false when they cannot all
  // be held (the Hercules build has then left graphics mode and said why).
  virtual bool PrerenderDialogs() = 0;
  // The picture at its place; a build that keeps no such picture draws
  // nothing.
  virtual void ShowDialogImage(DialogPicture image, int16_t y, int16_t col) = 0;

  // --- The file-name field scrolled by one cell, its glyphs moved as they are.
  virtual void ShiftFieldLeft() = 0;
  virtual void ShiftFieldRight() = 0;

  // --- The pictures of the screens' boxes, each in its build's own form.
  // The screens decide when to show them and what to keep under them.
  // The error box with one of its messages, under the drawing settings as
  // they were.
  virtual void DrawErrorBox(const uint8_t* message) = 0;
  // The quit prompt's box over a modified document.
  virtual void DrawQuitPromptBox() = 0;
  // The help screen: the keys and what they do.
  virtual void DrawHelpBox() = 0;

  // The Load File screen: the work area, the maker line and its title.
  virtual void DrawLoadFileScreen() = 0;
  // The name prompt with its field (the field's first cell is at the
  // profile's nameField), and the prompt taken away once a name is typed.
  virtual void DrawNamePrompt() = 0;
  virtual void ClearNamePrompt() = 0;
  // The field's insertion bar in text column `column`; `shown` tells whether
  // it is drawn now (the call removes it then) or not.
  virtual void ToggleInsertionBar(int16_t column, bool shown) = 0;
  // A name shown in the field instead of the typed one ("*.*"), and the
  // name chosen from the file list.
  virtual void DrawFieldText(const uint8_t* text) = 0;
  virtual void ShowChosenName(const uint8_t* text) = 0;
  // The box while a file is read, and its place cleared after a failure.
  virtual void DrawReadingBox() = 0;
  virtual void ClearReadFailure() = 0;
  // Why a name did not open: a critical error's code, kFileNotFound when
  // there was none (other codes draw nothing); and its place cleared.
  static constexpr int kFileNotFound = 20, kUnknownUnit = 1, kDriveNotReady = 2;
  virtual void DrawOpenFailureBox(int code) = 0;
  virtual void ClearOpenFailure() = 0;
  // A UTF-8 file with more characters TIS-620 lacks than room for them:
  // the box that says so, with `where` (the first that found no byte, and
  // its line) below; and its place cleared.
  virtual void DrawTooManyCharactersBox(const uint8_t* where) = 0;
  virtual void ClearTooManyCharacters() = 0;
  // The save box with the saved file's name (its last 28 characters), and
  // the box while it is written.
  virtual void DrawSaveBox(const uint8_t* name) = 0;
  virtual void DrawWritingBox() = 0;
  // F9: the refusal of a second conversion, the box with the line counter,
  // and the status row's code field once the document is converted.
  virtual void DrawConversionRefusedBox() = 0;
  virtual void DrawConvertingBox() = 0;
  virtual void ShowConvertedDocument() = 0;

  // The spell check's progress box with the line number. The VGA box keeps
  // the band it covers; the Hercules pass keeps the whole page itself.
  virtual void DrawProgressBox(int32_t lineNumber) = 0;
  // The box at the end of the document, and what takes it away after Enter.
  virtual void DrawPassFinishedBox() = 0;
  virtual void TakeAwayPassFinishedBox() = 0;
  // The misspelled-word dialog for a word on window row cursorRow, and its
  // removal with the word's highlight (y, col, cells as InvertCells takes
  // them).
  virtual void ShowMisspelledWordDialog(int16_t cursorRow) = 0;
  virtual void TakeAwayMisspelledWordDialog(int16_t y, int16_t col, int16_t cells) = 0;
  // The store-word dialog with the word's first cells highlighted, and its
  // removal, which shows the line of window row `row` as it is.
  virtual void ShowStoreWordDialog(int16_t cursorRow, int16_t y, int16_t col, int16_t cells) = 0;
  virtual void TakeAwayStoreWordDialog(const LineRecord* line, int16_t row, int16_t leftColumn) = 0;

 protected:
  Display(Pc& pc, const BuildProfile& profile) : pc(pc), profile(profile) {}

  // One glyph of text at a cell, opaque or merged by its class.
  virtual void DrawGlyph(int16_t y, int16_t col, int16_t highlight, uint8_t b, bool bold) = 0;
  // The key cap's rounded frame around m pixels of text from x0.
  virtual void DrawKeyCapFrame(int16_t y, int x0, int m, int16_t highlight) = 0;
  // The title bar's bytes: latches once, then one byte of ink at a time.
  virtual void BeginTitleBytes() = 0;
  virtual void DrawTitleByte(int y, int col, uint8_t ink) = 0;
  // A document row's cells from byte `at` of the text, and its marker.
  virtual void DrawRowCells(const LineRecord* line, int y, const uint8_t* text, size_t size,
                            size_t at) = 0;
  virtual void DrawEmptyRowCells(int16_t row) = 0;
  // One of the counter's digits (0..9; other values draw nothing).
  virtual void DrawDigitCells(int16_t col, int16_t digit) = 0;
  // The colour settings a window row or a digit is drawn with (0 on a card
  // without colours), the counter's top line, and whether RowTable has lines
  // top .. top + lines - 1 where the shown screen holds them.
  virtual uint16_t DrawnColours() const = 0;
  virtual int BigDigitTop() const = 0;
  virtual bool RowsAtScreen(int top, int lines) const = 0;
  // Top pixel line of a window row, or -1 for a row the window does not have.
  int RowTop(int16_t row) const;

 private:
  // Whether window row `row` shows already what `wanted` describes (with the
  // font as it is now); and the record of what it shows once drawn.
  bool RowShows(int16_t row, const ShownRow& wanted);
  void NoteRowShown(int16_t row, const ShownRow& drawn);
};

}  // namespace speller
