// Drawing by exclusive-or: the selection bar and the text cursor. Doing the
// same call twice gives the pixels back, so neither needs to save anything.
#include <algorithm>

#include "display/drawing.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

void XorArea(Program& p, int top, int lines, int col0, int col1, uint8_t select) {
  // Set/reset supplies the colour the enabled planes are XORed with.
  vga::SetColour(p, p.display.settings.textColour);
  vga::XorBegin(p, select);
  for (int y = top; y < top + lines; ++y) {
    for (int c = col0; c < col1; ++c) {
      uint16_t offset;
      if (vga::CellOffset(p, y, c, offset)) vga::XorByte(p, offset);
    }
  }
  vga::XorEnd(p);
}

// Hercules: every byte of the area complemented.
void HercInvert(Program& p, int top, int lines, int col0, int col1) {
  for (int y = top; y < top + lines; ++y) {
    for (int c = col0; c < col1; ++c) {
      uint16_t offset;
      if (herc::CellOffset(p, y, c, offset)) herc::WriteByte(p, offset, uint8_t(~herc::ReadByte(p, offset)));
    }
  }
}

}  // namespace

void InvertCells(Program& p, int16_t y, int16_t col, int16_t count) {
  if (!p.vga()) return HercInvert(p, y, 20, col, int(col) + int(count));  // no column limit
  // Column 79 is never inverted.
  const int end = std::min(int(col) + int(count), 79);
  XorArea(p, y, 20, col, end, p.display.settings.invertPlanes);
}

void ToggleCursor(Program& p) {
  const EditorState& e = p.editor;
  KeyboardState& k = p.keys;
  if (e.cursorRow >= 1 && e.cursorRow <= p.profile.windowRows &&
      size_t(e.cursorRow) < p.display.windowRowTable.size()) {
    const int c = e.cursorColumn - e.leftColumn + p.profile.firstTextColumn;
    const int row = p.display.windowRowTable[size_t(e.cursorRow)];
    if (!p.vga()) {
      // The bar's lines come from the input language itself.
      if (k.thaiInput)
        HercInvert(p, row + 4, 12, c, c + 1);
      else
        HercInvert(p, row + 16, 2, c, c + 1);
    } else {
      const int top = row + k.cursorTop;
      XorArea(p, top, k.cursorHeight, c, c + 1, 0);  // select 0: every plane inverted
    }
  }
  k.blinkDeadline = p.pc.TickCount() + 2;
  k.cursorVisible = k.cursorVisible ? 0 : 1;
}

}  // namespace speller
