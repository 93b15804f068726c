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

// Reads BIOS keys until one is Esc, Enter or Ctrl-U. A request to close
// that comes while the prompt asks makes the run end after the answer
// (*closeAsked); a second one answers Enter: whoever asks twice is not there
// to answer, and saving keeps the work (NAME.TVK, the original stays).
uint8_t WaitForAnswer(Program& p, bool* closeAsked) {
  for (;;) {
    if (TakeCloseRequest(p.console)) {
      if (*closeAsked) return kEnter;
      *closeAsked = true;
    }
    if (!BiosKeyWaiting(p.console)) continue;
    uint8_t ascii = uint8_t(BiosReadKey(p.console) & 0xFF);
    if (ascii == kEsc || ascii == kEnter || ascii == kCtrlU) return ascii;
  }
}

void DrawHint(Program& p, const char* hint) {
  if (hint) p.display.DrawTitleText(p.profile.cancelHintColumn, Tis(hint));
}

}  // namespace

void QuitPrompt(Program& p) {
  Display& d = p.display;
  // Opened by a request to close: the run ends after the answer instead of
  // going back to the Load File screen. While the prompt asks, the run is
  // not closing, so that a save it starts shows its boxes and waits for Esc.
  bool closeAsked = p.console.closing;
  p.console.closing = false;
  if (p.editor.modified) {
    SetCursorShown(p.console, false);
    d.SaveScreenBand(85, 105);
    d.DrawQuitPromptBox();
    DrawHint(p, p.profile.quitAskingHint);
    Beep(p.pc, 75, 440);
    FlushKeyboard(p.console);
    const uint8_t key = WaitForAnswer(p, &closeAsked);
    d.RestoreScreenBand();
    // A save that fails keeps the document open: leaving would lose the
    // changes the user just asked to keep. The error box has said why.
    const bool keepEditing = key == kCtrlU || (key == kEnter && !SaveDocument(p.console, p.files));
    if (keepEditing) {  // a close asked for is withdrawn: the user stays
      d.settings.textColour = 15;
      DrawHint(p, p.profile.quitCancelledHint);
      return;
    }
  }
  p.quitRequested = true;
  p.console.closing = closeAsked;
  d.DrawTitleText(p.profile.cancelHintColumn, kBlankHint);
}

}  // namespace speller
