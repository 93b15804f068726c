// VGA drawing by exclusive-or: the selection bar, the spell check's highlight
// and the text cursor. The same call twice gives the pixels back.
#include <algorithm>

#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {

void VgaDisplay::XorArea(int top, int lines, int col0, int col1, uint8_t select) {
  // Set/reset supplies the colour the enabled planes are XORed with.
  vga::SetColour(*this, settings.textColour);
  vga::XorBegin(*this, select);
  for (int y = top; y < top + lines; ++y) {
    for (int c = col0; c < col1; ++c) {
      uint16_t offset;
      if (vga::CellOffset(*this, y, c, offset)) vga::XorByte(*this, offset);
    }
  }
  vga::XorEnd(*this);
}

void VgaDisplay::InvertCells(int16_t y, int16_t col, int16_t count) {
  // Column 79 is never inverted.
  const int end = std::min(int(col) + int(count), 79);
  XorArea(y, 20, col, end, settings.invertPlanes);
}


void VgaDisplay::InvertCursor(int16_t row, int16_t cell, int16_t top, int16_t lines, bool) {
  const int y = RowTop(row);
  if (y < 0) return;
  const int c = cell + profile.firstTextColumn;
  XorArea(y + top, lines, c, c + 1, 0);  // select 0: every plane inverted
}

}  // namespace speller
