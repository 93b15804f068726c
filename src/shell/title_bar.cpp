// The title bar, drawn once at start-up.
#include "display/drawing.h"
#include "shell/dialogs.h"
#include "shell/program.h"
#include "shell/tis.h"

namespace speller {

void DrawTitleBar(Program& p) {
  SetTextColour(p, 15);  // (no colour on Hercules: the title is lit on dark)
  DrawLogoBitmap(p);
  DrawTitleText(p, 11, Tis("Tarnvalesk  version"));
  DrawTitleText(p, 31, Tis(p.vga() ? "1.04C" : "1.04H:    12/2534"));
  p.display.settings.frameColour = 15;
  DrawOutline(p, 17, 0, p.profile.screenWidth, int16_t(p.profile.screenHeight - 17), 0);
  DrawHLine(p, 40, 0, p.profile.screenWidth, 0);
}

}  // namespace speller
