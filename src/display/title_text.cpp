// The title bar: text and the logo, ink in textColour on the black of the bar.
// The latches come from byte 0 of line 0, which the title bar keeps black, so
// each byte is one write whatever lay there before.
#include "display/drawing.h"
#include "display/font.h"
#include "display/glyph_class.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

void LoadTitleLatches(Program& p) {
  if (!p.vga()) return;
  uint16_t corner;
  if (vga::CellOffset(p, 0, 0, corner)) vga::ReadByte(p, corner);
  vga::SetColour(p, p.display.settings.textColour);
}

void TitleByte(Program& p, int y, int col, uint8_t ink) {
  if (!p.vga()) return herc::WriteAt(p, y, col, ink);  // replaces the byte: lit ink, dark rest
  uint16_t offset;
  if (!vga::CellOffset(p, y, col, offset)) return;
  vga::SetMask(p, ink);
  vga::WriteByte(p, offset, 0xFF);
}

}  // namespace

void DrawTitleText(Program& p, int16_t col, const uint8_t* text) {
  if (text == nullptr) return;
  LoadTitleLatches(p);
  // Every byte takes a column of its own: the title does not compose marks.
  for (int i = 0; text[i] != 0; ++i) {
    for (int r = kTitleBandFirst; r < kTitleBandFirst + kTitleBandRows; ++r)
      TitleByte(p, r - 3, col + i, Emboldened(GlyphRow(p.display.font, text[i], r)));
  }
}

void DrawLogoBitmap(Program& p) {
  LoadTitleLatches(p);
  for (int line = 0; line < 13; ++line)
    for (int b = 0; b < 10; ++b) TitleByte(p, line, 1 + b, LogoBitmap[size_t(line * 10 + b)]);
}

}  // namespace speller
