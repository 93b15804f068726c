#include "shell/status_row.h"

#include <cstring>

#include "console/keyboard_input.h"
#include "console/window_redraw.h"
#include "shell/program.h"
#include "text/tis.h"

namespace speller {
namespace {

constexpr int16_t kStatusY = 19;
// A name longer than this is shortened to its drive, ":..." and its tail.
constexpr size_t kLongestName = 40;
constexpr size_t kNameTail = 35;

const StatusColumns& Columns(const Program& p) { return p.profile.status; }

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
    p.display.DrawText(kStatusY, col, 0, Tis(path));
    return;
  }
  p.display.DrawChar(kStatusY, col, 0, uint8_t(path[0]));
  p.display.DrawText(kStatusY, col + 1, 0, Tis(":..."));
  // The smallest index k >= 2 whose rest is at most 35 bytes long.
  size_t k = length - kNameTail < 2 ? 2 : length - kNameTail;
  p.display.DrawText(kStatusY, col + 5, 0, Tis(path + k));
}

void DrawTypingMode(Program& p) {
  p.display.DrawText(kStatusY, Columns(p).typingMode, 0, p.editor.insertMode ? kInsertText : kOverwriteText);
}

void DrawLanguage(Program& p) {
  p.display.DrawTextBold(kStatusY, Columns(p).language, 0, p.keys.thaiInput ? kThaiText : kEnglishText);
}

}  // namespace

void DrawEditorScreen(Program& p) {
  DrawingSettings& s = p.display.settings;
  s.highlightBackground = 4;
  s.textColour = 15;
  s.textBackground = 1;
  p.display.DrawTitleText(p.profile.helpHintColumn, kHelpHint);
  p.display.FillRect(kStatusY, 1, int16_t(p.profile.screenWidth - 2), 20, 0);
  DrawDocumentName(p);
  const StatusColumns& c = Columns(p);
  p.display.DrawText(kStatusY, c.lineLabel, 0, kLineLabel);
  p.display.DrawText(kStatusY, c.columnLabel, 0, kColumnLabel);
  DrawTypingMode(p);
  DrawLanguage(p);
  p.display.DrawTextBold(kStatusY, c.code, 0, kTisText);
  p.display.DrawWindowBackground(0);
  ShowLineAndColumn(p);
  RedrawWindow(p.console);
}

void ShowLineAndColumn(Program& p) { speller::ShowLineAndColumn(p.console); }

void ToggleInputLanguage(Program& p) {
  const uint8_t kept = p.display.settings.textColour;
  p.display.settings.textColour = 15;
  // The bar is taken away in the shape it was drawn in, then drawn anew in
  // the shape of the new language.
  SetCursorShown(p.console, false);
  SetInputLanguage(p.console, !p.keys.thaiInput);
  DrawLanguage(p);
  p.display.settings.textColour = kept;
  SetCursorShown(p.console, true);
}

void ToggleInsertMode(Program& p) {
  const uint8_t kept = p.display.settings.textColour;
  p.display.settings.textColour = 15;
  p.editor.insertMode = !p.editor.insertMode;
  DrawTypingMode(p);
  p.display.settings.textColour = kept;
}

}  // namespace speller
