#include "shell/status_row.h"

#include <cstring>

#include "display/drawing.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "shell/tis.h"

namespace speller {
namespace {

// Text columns of the status row's fields (all on pixel line 19).
struct StatusColumns {
  int16_t name, lineLabel, columnLabel, typingMode, language, code;
};
constexpr StatusColumns kVgaColumns{2, 34, 46, 57, 66, 74};
constexpr StatusColumns kHerculesColumns{2, 44, 56, 67, 76, 84};
constexpr int16_t kStatusY = 19;
constexpr int kNumberCells = 5;
// A name longer than this is shortened to its drive, ":..." and its tail.
constexpr size_t kLongestName = 40;
constexpr size_t kNameTail = 35;

const StatusColumns& Columns(const Program& p) { return p.vga() ? kVgaColumns : kHerculesColumns; }

const uint8_t* const kHelpHint = Tis("\xA1\xB4 F1 - HELP");                  // กด F1 - HELP
const uint8_t* const kLineLabel = Tis("\xBA\xC3\xC3\xB7\xD1\xB4");             // บรรทัด
const uint8_t* const kColumnLabel = Tis("\xA4\xCD\xC5\xD1\xC1\xB9\xEC");       // คอลัมน์
const uint8_t* const kInsertText = Tis("\xBE\xD4\xC1\xBE\xEC\xE1\xB7\xC3\xA1");  // พิมพ์แทรก
const uint8_t* const kOverwriteText = Tis(" \xBE\xD4\xC1\xBE\xEC\xB7\xD1\xBA ");  // " พิมพ์ทับ "
const uint8_t* const kThaiText = Tis("  \xE4\xB7\xC2  ");                      // "  ไทย  "
const uint8_t* const kEnglishText = Tis("English");
const uint8_t* const kTisText = Tis(" \xCA\xC1\xCD.");                         // " สมอ."

void DrawDocumentName(Program& p) {
  const char* path = p.editor.path.data();
  size_t length = strnlen(path, p.editor.path.size());
  int16_t col = Columns(p).name;
  if (length <= kLongestName) {
    // The path array always holds its terminator within its size.
    DrawText(p, kStatusY, col, 0, Tis(path));
    return;
  }
  DrawChar(p, kStatusY, col, 0, uint8_t(path[0]));
  DrawText(p, kStatusY, col + 1, 0, Tis(":..."));
  // The smallest index k >= 2 whose rest is at most 35 bytes long.
  size_t k = length - kNameTail < 2 ? 2 : length - kNameTail;
  DrawText(p, kStatusY, col + 5, 0, Tis(path + k));
}

void DrawTypingMode(Program& p) {
  DrawText(p, kStatusY, Columns(p).typingMode, 0, p.editor.insertMode ? kInsertText : kOverwriteText);
}

void DrawLanguage(Program& p) {
  DrawTextBold(p, kStatusY, Columns(p).language, 0, p.keys.thaiInput ? kThaiText : kEnglishText);
}

}  // namespace

void DrawEditorScreen(Program& p) {
  DrawingSettings& s = p.display.settings;
  if (p.vga()) {
    s.highlightBackground = 4;
    s.textColour = 15;
    s.textBackground = 1;
  }
  DrawTitleText(p, p.profile.helpHintColumn, kHelpHint);
  FillRect(p, kStatusY, 1, int16_t(p.profile.screenWidth - 2), 20, 0);
  DrawDocumentName(p);
  const StatusColumns& c = Columns(p);
  DrawText(p, kStatusY, c.lineLabel, 0, kLineLabel);
  DrawText(p, kStatusY, c.columnLabel, 0, kColumnLabel);
  DrawTypingMode(p);
  DrawLanguage(p);
  DrawTextBold(p, kStatusY, c.code, 0, kTisText);
  DrawWindowBackground(p, 0);
  ShowLineAndColumn(p);
  RedrawWindow(p);
}

void ShowLineAndColumn(Program& p) {
  DrawNumberField(p, p.editor.lineNumber, p.profile.lineNumberEnd, kNumberCells);
  DrawNumberField(p, p.editor.cursorColumn, p.profile.columnNumberEnd, kNumberCells);
}

void RedrawWindow(Program& p) {
  const LineRecord* line = p.editor.topLine;
  for (int16_t row = 1; row <= p.profile.windowRows; ++row) {
    if (line) {
      DrawDocumentLine(p, line, row);
      line = line->next;
    } else {
      DrawEmptyRow(p, row);
    }
  }
}

void ToggleInputLanguage(Program& p) {
  uint8_t kept = p.display.settings.textColour;
  if (p.vga()) p.display.settings.textColour = 15;
  // The bar is taken away in the shape it was drawn in, then drawn anew in
  // the shape of the new language.
  SetCursorShown(p, 0);
  p.keys.thaiInput = uint8_t(1 - p.keys.thaiInput);
  DrawLanguage(p);
  if (p.vga()) {
    p.keys.cursorTop = p.keys.thaiInput ? 4 : 16;
    p.keys.cursorHeight = p.keys.thaiInput ? 12 : 2;
    p.display.settings.textColour = kept;
  }
  SetCursorShown(p, 1);
}

void ToggleInsertMode(Program& p) {
  uint8_t kept = p.display.settings.textColour;
  if (p.vga()) p.display.settings.textColour = 15;
  p.editor.insertMode = uint8_t(1 - p.editor.insertMode);
  DrawTypingMode(p);
  if (p.vga()) p.display.settings.textColour = kept;
}

}  // namespace speller
