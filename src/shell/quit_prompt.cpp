// The quit prompt of Alt-X and F3.
#include "console/beep.h"
#include "console/keyboard_input.h"
#include "files/text_file.h"
#include "shell/dialogs.h"
#include "shell/program.h"
#include "text/tis.h"

namespace speller {
namespace {

const uint8_t* const kBlankHint = Tis("                    ");

constexpr uint8_t kEsc = 27, kEnter = 13, kCtrlU = 21;

// Reads BIOS keys until one has one of the three ASCII bytes.
uint8_t WaitForOneOf(Program& p, uint8_t a, uint8_t b, uint8_t c) {
  for (;;) {
    if (!BiosKeyWaiting(p.console)) continue;
    uint8_t ascii = uint8_t(BiosReadKey(p.console) & 0xFF);
    if (ascii == a || ascii == b || ascii == c) return ascii;
  }
}

void DrawHint(Program& p, const char* hint) {
  if (hint) p.display.DrawTitleText(p.profile.cancelHintColumn, Tis(hint));
}

}  // namespace

void QuitPrompt(Program& p) {
  Display& d = p.display;
  if (p.editor.modified) {
    SetCursorShown(p.console, false);
    d.SaveScreenBand(85, 105);
    d.DrawQuitPromptBox();
    DrawHint(p, p.profile.quitAskingHint);
    Beep(p.pc, 75, 440);
    FlushKeyboard(p.console);
    const uint8_t key = WaitForOneOf(p, kEsc, kEnter, kCtrlU);
    d.RestoreScreenBand();
    // A save that fails keeps the document open: leaving would lose the
    // changes the user just asked to keep. The error box has said why.
    const bool keepEditing = key == kCtrlU || (key == kEnter && !SaveDocument(p.console, p.files));
    if (keepEditing) {
      d.settings.textColour = 15;
      DrawHint(p, p.profile.quitCancelledHint);
      return;
    }
  }
  p.quitRequested = true;
  d.DrawTitleText(p.profile.cancelHintColumn, kBlankHint);
}

}  // namespace speller
