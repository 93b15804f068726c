// The band of whole screen lines a VGA dialog covers, kept in video memory
// past the visible screen and moved by latch copies, four planes at a time.
#include <algorithm>

#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {

// Copies the band's lines to (save) or from the slot at 0x9600.
void VgaDisplay::CopyBand(bool save) {
  vga::CopyBegin(*this);
  // One REP MOVSB a line: a latch copy of its 80 bytes.
  for (int i = 0; i < bandLines; ++i) {
    const uint16_t slot = uint16_t(vga::kBandStart + vga::kBytesPerLine * i);
    uint16_t screen;
    if (!vga::CellOffset(*this, bandTop + i, 0, screen)) continue;
    if (save)
      vga::MoveBytes(*this, screen, slot, vga::kColumns);
    else
      vga::MoveBytes(*this, slot, screen, vga::kColumns);
  }
}

void VgaDisplay::SaveScreenBand(int16_t y, int16_t lines) {
  // The slot holds at most 266 lines: more would run into the dialog image.
  int top = y, n = std::min<int>(lines, vga::kMaxBandLines);
  if (top < 0) {
    n += top;
    top = 0;
  }
  n = std::min(n, vga::kLines - top);
  if (n <= 0) return;  // nothing to keep: the slot keeps the band it had
  bandTop = int16_t(top);
  bandLines = int16_t(n);
  CopyBand(true);
}

void VgaDisplay::RestoreScreenBand() { CopyBand(false); }

}  // namespace speller
