// The quit prompt of Alt-X and F3.
#include "shell/dialogs.h"

#include "display/drawing.h"
#include "files/text_file.h"
#include "shell/beep.h"
#include "shell/keyboard_input.h"
#include "shell/program.h"
#include "shell/tis.h"

namespace speller {
namespace {

constexpr int16_t kQuitHintColumn = 59;  // VGA title column of the quit prompt's hints
const uint8_t* const kBlankHint = Tis("                    ");
const uint8_t* const kCancelHint = Tis(" \xA1\xB4 Ctrl-U -> CANCEL");   // " กด Ctrl-U -> CANCEL"
const uint8_t* const kHelpHintBack = Tis("        \xA1\xB4 F1 - HELP");  // "        กด F1 - HELP"

constexpr uint8_t kEsc = 27, kEnter = 13, kCtrlU = 21;

// Reads BIOS keys until one has one of the three ASCII bytes.
uint8_t WaitForOneOf(Program& p, uint8_t a, uint8_t b, uint8_t c) {
  for (;;) {
    if (!BiosKeyWaiting(p)) continue;
    uint8_t ascii = uint8_t(BiosReadKey(p) & 0xFF);
    if (ascii == a || ascii == b || ascii == c) return ascii;
  }
}

constexpr int16_t kHercQuitHintColumn = 69;  // Hercules title column of the hint

// ข้อมูลมีการแก้ไขเปลี่ยนแปลง (the data has been changed)
const uint8_t* const kChanged = Tis(
    "\xA2\xE9\xCD\xC1\xD9\xC5\xC1\xD5\xA1\xD2\xC3\xE1\xA1\xE9\xE4\xA2\xE0\xBB\xC5\xD5\xE8\xC2"
    "\xB9\xE1\xBB\xC5\xA7");
// ต้องการบันทึกหรือไม่ (do you want to save it?)
const uint8_t* const kAskSave =
    Tis("\xB5\xE9\xCD\xA7\xA1\xD2\xC3\xBA\xD1\xB9\xB7\xD6\xA1\xCB\xC3\xD7\xCD\xE4\xC1\xE8");
const uint8_t* const kSave = Tis("\xBA\xD1\xB9\xB7\xD6\xA1");                // บันทึก (save)
const uint8_t* const kDontSave = Tis("\xE4\xC1\xE8\xBA\xD1\xB9\xB7\xD6\xA1");  // ไม่บันทึก (do not save)

// Hercules: the whole page is kept under the box, no settings are touched,
// and the title bar shows no cancel hint.
void HercQuitPrompt(Program& p) {
  if (p.editor.modified) {
    SetCursorShown(p, 0);
    SaveScreenPage(p);
    DrawShadowBox(p, 100, 200, 320, 80, 10);
    DrawText(p, 105, 34, 1, kChanged);
    DrawText(p, 125, 37, 1, kAskSave);
    DrawKeyCap(p, 150, 32, 1, Tis("Enter"));
    DrawText(p, 150, 40, 1, kSave);
    DrawKeyCap(p, 150, 47, 1, Tis("Esc"));
    DrawText(p, 150, 53, 1, kDontSave);
    Beep(p, 75, 440);
    FlushKeyboard(p);
    const uint8_t key = WaitForOneOf(p, kEsc, kEnter, kCtrlU);
    RestoreScreenPage(p);
    // As on VGA, a failed save keeps the document open.
    if (key == kCtrlU || (key == kEnter && SaveDocument(p) == 0)) return;
  }
  p.quitRequested = 1;
  DrawTitleText(p, kHercQuitHintColumn, kBlankHint);
}

}  // namespace

void QuitPrompt(Program& p) {
  if (!p.vga()) return HercQuitPrompt(p);
  DrawingSettings& s = p.display.settings;
  if (!p.editor.modified) {
    p.quitRequested = 1;
    DrawTitleText(p, kQuitHintColumn, kBlankHint);
    return;
  }
  SetCursorShown(p, 0);
  SaveScreenBand(p, 85, 105);
  s.boxFill = 4;
  DrawShadowBox(p, 100, 160, 320, 80, 10);
  // ข้อมูลมีการแก้ไขเปลี่ยนแปลง (the data has been changed)
  DrawText(p, 105, 29, 1,
           Tis("\xA2\xE9\xCD\xC1\xD9\xC5\xC1\xD5\xA1\xD2\xC3\xE1\xA1\xE9\xE4\xA2\xE0\xBB\xC5\xD5\xE8\xC2"
               "\xB9\xE1\xBB\xC5\xA7"));
  // ต้องการบันทึกหรือไม่ (do you want to save it?)
  DrawText(p, 125, 32, 1, Tis("\xB5\xE9\xCD\xA7\xA1\xD2\xC3\xBA\xD1\xB9\xB7\xD6\xA1\xCB\xC3\xD7\xCD\xE4\xC1\xE8"));
  DrawText(p, 150, 35, 1, Tis("\xBA\xD1\xB9\xB7\xD6\xA1"));              // บันทึก (save)
  DrawText(p, 150, 48, 1, Tis("\xE4\xC1\xE8\xBA\xD1\xB9\xB7\xD6\xA1"));  // ไม่บันทึก (do not save)
  s.textColour = 13;
  DrawKeyCap(p, 150, 42, 1, Tis("Esc"));
  DrawKeyCap(p, 150, 27, 1, Tis("Enter"));
  DrawTitleText(p, kQuitHintColumn, kCancelHint);
  Beep(p, 75, 440);
  FlushKeyboard(p);

  uint8_t key = WaitForOneOf(p, kEsc, kEnter, kCtrlU);
  RestoreScreenBand(p);
  // A save that fails keeps the document open: leaving would lose the
  // changes the user just asked to keep. The error box has said why.
  bool keepEditing = key == kCtrlU || (key == kEnter && SaveDocument(p) == 0);
  if (keepEditing) {
    s.textColour = 15;
    DrawTitleText(p, kQuitHintColumn, kHelpHintBack);
    return;
  }
  p.quitRequested = 1;
  DrawTitleText(p, kQuitHintColumn, kBlankHint);
}

}  // namespace speller
