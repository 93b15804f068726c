// The F9 command with its two boxes: the line counter while converting, or
// the refusal when the document has been converted already.
#include "files/kaset_conversion.h"

#include "display/drawing.h"
#include "files/code_tables.h"
#include "files/file_texts.h"
#include "shell/beep.h"
#include "shell/idle_work.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "text/current_line.h"

namespace speller {
namespace {

struct BoxLayout {
  int16_t errorY, errorX, errorWidth, errorHeight;
  int16_t errorTextY, errorTextCol, pressY, pressCol, escCol;
  int16_t boxY, boxX, boxWidth, boxHeight;
  int16_t titleY, titleCol, lineY, lineCol;
  int16_t codeFieldCol;
  int16_t reversed;
};

constexpr BoxLayout kVgaLayout{120, 130, 380, 80, 130, 19, 160, 35, 39,
                               120, 195, 230, 100, 135, 26, 174, 44, 74, 0};
constexpr BoxLayout kHerculesLayout{100, 150, 420, 60, 105, 24, 130, 40, 44,
                                    100, 225, 270, 60, 105, 39, 134, 52, 84, 1};

// Converts every line, counting them in big digits as it goes.
void ConvertLines(Program& p) {
  LineRecord* line = p.editor.currentLine;
  while (line && line->prev) line = line->prev;
  int32_t count = 0;
  for (; line; line = line->next) {
    // The block's last byte is always zero, so the conversion stops inside it.
    if (line->text && line->capacity > 0) {
      line->text[line->capacity - 1] = 0;
      KasetLineToTis(line->text.get());
    }
    UpdateBigNumber(p, ++count);
  }
}

// The VGA build keeps the band the boxes cover; the Hercules build keeps
// the whole page in its other display page.
void SaveScreen(Program& p) {
  if (p.vga())
    SaveScreenBand(p, 100, 120);
  else
    SaveScreenPage(p);
}

void RestoreScreen(Program& p) {
  if (p.vga())
    RestoreScreenBand(p);
  else
    RestoreScreenPage(p);
}

}  // namespace

void ConvertFromKaset(Program& p) {
  const BoxLayout& l = p.vga() ? kVgaLayout : kHerculesLayout;
  DrawingSettings& s = p.display.settings;
  SetCursorShown(p, 0);
  SaveScreen(p);
  const uint8_t keptColour = s.textColour;
  if (p.vga()) {
    s.textColour = 15;
    s.frameColour = 6;
    s.shadowColour = 0;
    s.boxFill = 9;
    s.textBackground = 9;
  }
  if (p.editor.kasetConverted == 1) {
    DrawShadowBox(p, l.errorY, l.errorX, l.errorWidth, l.errorHeight, 10);
    DrawText(p, l.errorTextY, l.errorTextCol, l.reversed, kAlreadyKasetText);
    DrawText(p, l.pressY, l.pressCol, l.reversed, kPressText);
    if (p.vga()) s.textColour = 13;
    DrawKeyCap(p, l.pressY, l.escCol, l.reversed, kEscCap);
    if (!p.vga()) Beep(p, 75, 440);
    WaitForKey(p, kEscKey);
    RestoreScreen(p);
  } else {
    p.editor.kasetConverted = 1;
    DrawShadowBox(p, l.boxY, l.boxX, l.boxWidth, l.boxHeight, 10);
    DrawText(p, l.titleY, l.titleCol, l.reversed, kConvertingText);
    DrawText(p, l.lineY, l.lineCol, l.reversed, kLineText);
    if (p.vga()) s.textColour = 13;
    ConvertLines(p);
    RestoreScreen(p);
    if (p.vga()) {
      s.textBackground = 1;
      s.textColour = 15;
      DrawTextBold(p, 19, l.codeFieldCol, 0, kKasetText);
      s.textColour = 14;
    } else {
      DrawTextBold(p, 19, l.codeFieldCol, 0, kKasetText);
      DrawWindowBackground(p, 0);
    }
    DrawCurrentLine(p);
    RedrawWindowDeferred(p);
  }
  if (p.vga()) {
    s.textColour = keptColour;
    s.textBackground = 1;
    s.boxFill = 4;
    s.frameColour = 15;
  }
  SetCursorShown(p, 1);
}

}  // namespace speller
