// The help screen of F1: the list of keys until Esc.
#include "console/keyboard_input.h"
#include "shell/dialogs.h"
#include "shell/program.h"

namespace speller {
namespace {
constexpr uint8_t kEsc = 27;
}  // namespace

void ShowHelp(Program& p) {
  Display& d = p.display;
  SetCursorShown(p.console, false);
  d.SaveScreenBand(74, 256);
  d.DrawHelpBox();
  WaitForKey(p.console, kEsc);
  d.RestoreScreenBand();
  d.SetStyle({.background = 1, .fill = 4, .frame = 14, .ink = 14});
  SetCursorShown(p.console, true);
}

}  // namespace speller
