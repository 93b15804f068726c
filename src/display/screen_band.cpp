// The band of whole screen lines a dialog covers, kept in video memory past
// the visible screen and moved by latch copies, four planes at a time.
#include <algorithm>

#include "display/drawing.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

// Copies the band's lines to (save) or from the slot at 0x9600.
void CopyBand(Program& p, bool save) {
  const DisplayState& d = p.display;
  vga::CopyBegin(p);
  for (int i = 0; i < d.bandLines; ++i) {
    const uint16_t slot = uint16_t(vga::kBandStart + vga::kBytesPerLine * i);
    for (int c = 0; c < vga::kColumns; ++c) {
      uint16_t screen;
      if (!vga::CellOffset(p, d.bandTop + i, c, screen)) continue;
      const uint16_t kept = uint16_t(slot + c);
      if (save)
        vga::CopyByte(p, screen, kept);
      else
        vga::CopyByte(p, kept, screen);
    }
  }
}

}  // namespace

void SaveScreenBand(Program& p, int16_t y, int16_t lines) {
  if (!p.vga()) return SaveScreenPage(p);  // the whole page holds any band
  // The slot holds at most 266 lines: more would run into the dialog image.
  int top = y, n = std::min<int>(lines, vga::kMaxBandLines);
  if (top < 0) {
    n += top;
    top = 0;
  }
  n = std::min(n, vga::kLines - top);
  if (n <= 0) return;  // nothing to keep: the slot keeps the band it had
  p.display.bandTop = int16_t(top);
  p.display.bandLines = int16_t(n);
  CopyBand(p, true);
}

void RestoreScreenBand(Program& p) {
  if (!p.vga()) return RestoreScreenPage(p);
  CopyBand(p, false);
}

}  // namespace speller
