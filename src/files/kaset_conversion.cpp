// The F9 command with its two boxes: the line counter while converting, or
// the refusal when the document has been converted already.
#include "files/kaset_conversion.h"

#include "console/beep.h"
#include "console/console.h"
#include "console/keyboard_input.h"
#include "console/window_redraw.h"
#include "files/code_tables.h"
#include "files/file_keys.h"

namespace speller {
namespace {

// Converts every line and counts them in big digits. Nothing looks at the
// screen while the lines are converted (no key is polled, nothing waits), so
// the counter is drawn once, as its increments one a line would leave it:
// every digit of the count.
void ConvertLines(Console& c) {
  LineRecord* line = c.editor.currentLine;
  while (line && line->prev) line = line->prev;
  int32_t count = 0;
  for (; line; line = line->next) {
    // The block's last byte is always zero, so the conversion stops inside it.
    if (line->text && line->capacity > 0) {
      line->text[line->capacity - 1] = 0;
      KasetLineToTis(line->text.get());
    }
    ++count;
  }
  if (count > 0) c.display.DrawBigNumber(count);
}

}  // namespace

void ConvertFromKaset(Console& c) {
  Display& d = c.display;
  DrawingSettings& s = d.settings;
  SetCursorShown(c, false);
  // The VGA keeps the band the boxes cover; the Hercules card keeps the
  // whole page in its other display page.
  d.SaveScreenBand(100, 120);
  const uint8_t keptColour = s.textColour;
  s.textColour = 15;
  s.frameColour = 6;
  s.shadowColour = 0;
  s.boxFill = 9;
  s.textBackground = 9;
  if (c.editor.kasetConverted) {
    d.DrawConversionRefusedBox();
    const BeepTone& refused = d.profile.conversionRefusedTone;
    if (refused.hertz != 0) Beep(c.pc, refused.milliseconds, refused.hertz);
    WaitForKey(c, kEscKey);
    d.RestoreScreenBand();
  } else {
    c.editor.kasetConverted = true;
    d.DrawConvertingBox();
    ConvertLines(c);
    d.RestoreScreenBand();
    d.ShowConvertedDocument();
    DrawCurrentLine(c);
    RedrawWindowDeferred(c);
  }
  s.textColour = keptColour;
  s.textBackground = 1;
  s.boxFill = 4;
  s.frameColour = 15;
  SetCursorShown(c, true);
}

}  // namespace speller
