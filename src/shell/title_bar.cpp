// The title bar, drawn once at start-up.
#include "shell/dialogs.h"
#include "shell/program.h"
#include "text/tis.h"

namespace speller {

void DrawTitleBar(Program& p) {
  Display& d = p.display;
  d.SetTextColour(15);  // (no colour on Hercules: the title is lit on dark)
  d.DrawLogoBitmap();
  d.DrawTitleText(11, Tis("Tarnvalesk  version"));
  d.DrawTitleText(31, Tis(p.profile.version));
  d.settings.frameColour = 15;
  d.DrawOutline(17, 0, p.profile.screenWidth, int16_t(p.profile.screenHeight - 17), 0);
  d.DrawHLine(40, 0, p.profile.screenWidth, 0);
}

}  // namespace speller
