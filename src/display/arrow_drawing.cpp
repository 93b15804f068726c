// The two 16x9 arrows of the store-word dialog: ink in textColour over the
// pixels that the area's top-left byte held.
#include "display/drawing.h"
#include "display/font.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

void DrawArrow(Program& p, int16_t y, int16_t col, const std::array<uint16_t, 9>& picture) {
  if (!p.vga()) {
    // A dark arrow on a lit block: the arrows are kept with 1 as ink (unlike
    // the digits, which are kept complemented), so their rows go in inverted.
    for (int i = 0; i < 9; ++i) {
      const uint16_t lit = uint16_t(~picture[size_t(i)]);
      herc::WriteAt(p, y + i, col, uint8_t(lit >> 8));
      herc::WriteAt(p, y + i, col + 1, uint8_t(lit & 0xFF));
    }
    return;
  }
  uint16_t corner;
  if (!vga::CellOffset(p, y, col, corner)) return;
  vga::ReadByte(p, corner);
  vga::SetColour(p, p.display.settings.textColour);
  for (int i = 0; i < 9; ++i) {
    for (int half = 0; half < 2; ++half) {
      uint16_t offset;
      if (!vga::CellOffset(p, y + i, col + half, offset)) continue;
      vga::SetMask(p, uint8_t(half == 0 ? picture[size_t(i)] >> 8 : picture[size_t(i)] & 0xFF));
      vga::WriteByte(p, offset, 0xFF);
    }
  }
}

}  // namespace

void DrawLeftArrow(Program& p, int16_t y, int16_t col) { DrawArrow(p, y, col, ArrowBitmaps[0]); }
void DrawRightArrow(Program& p, int16_t y, int16_t col) { DrawArrow(p, y, col, ArrowBitmaps[1]); }

}  // namespace speller
