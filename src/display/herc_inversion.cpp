// Hercules inversion: every byte of the area complemented, for the selection
// bar, the spell check's highlight and the text cursor alike.
#include "display/herc_display.h"
#include "display/herc_driver.h"

namespace speller {

void HerculesDisplay::InvertArea(int top, int lines, int col0, int col1) {
  for (int y = top; y < top + lines; ++y) {
    for (int c = col0; c < col1; ++c) {
      uint16_t offset;
      if (herc::CellOffset(*this, y, c, offset)) herc::WriteByte(*this, offset, uint8_t(~herc::ReadByte(*this, offset)));
    }
  }
}

// No column limit.
void HerculesDisplay::InvertCells(int16_t y, int16_t col, int16_t count) { InvertArea(y, 20, col, int(col) + int(count)); }

void HerculesDisplay::InvertCursor(int16_t row, int16_t cell, int16_t, int16_t, bool thai) {
  const int y = RowTop(row);
  if (y < 0) return;
  const int c = cell + profile.firstTextColumn;
  if (thai)
    InvertArea(y + 4, 12, c, c + 1);
  else
    InvertArea(y + 16, 2, c, c + 1);
}

}  // namespace speller
