// VGA pictures from the program's own bitmaps: the big digits of the
// progress counter (16x18, stored complemented) on lines 172 to 189, and the
// store-word dialog's arrows (16x9, ink in textColour over the pixels the
// area's top-left byte held).
#include "display/font.h"
#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {
namespace {
constexpr int kDigitTop = 172;
}  // namespace

int VgaDisplay::BigDigitTop() const { return kDigitTop; }

void VgaDisplay::DrawDigitCells(int16_t col, int16_t digit) {
  if (digit < 0 || digit > 9) return;
  // The stored rows are complemented: their 1 bits take the background.
  vga::LatchColour(*this, settings.textColour);
  vga::SetColour(*this, settings.textBackground);
  for (int i = 0; i < 18; ++i) {
    const uint16_t row = DigitBitmaps[size_t(digit)][size_t(i)];
    for (int half = 0; half < 2; ++half) {
      uint16_t offset;
      if (!vga::CellOffset(*this, kDigitTop + i, col + half, offset)) continue;
      vga::SetMask(*this, uint8_t(half == 0 ? row >> 8 : row & 0xFF));
      vga::WriteByte(*this, offset, 0xFF);
    }
  }
}

void VgaDisplay::DrawArrow(int16_t y, int16_t col, const std::array<uint16_t, 9>& picture) {
  uint16_t corner;
  if (!vga::CellOffset(*this, y, col, corner)) return;
  vga::ReadByte(*this, corner);
  vga::SetColour(*this, settings.textColour);
  for (int i = 0; i < 9; ++i) {
    for (int half = 0; half < 2; ++half) {
      uint16_t offset;
      if (!vga::CellOffset(*this, y + i, col + half, offset)) continue;
      vga::SetMask(*this, uint8_t(half == 0 ? picture[size_t(i)] >> 8 : picture[size_t(i)] & 0xFF));
      vga::WriteByte(*this, offset, 0xFF);
    }
  }
}

void VgaDisplay::DrawLeftArrow(int16_t y, int16_t col) { DrawArrow(y, col, ArrowBitmaps[0]); }
void VgaDisplay::DrawRightArrow(int16_t y, int16_t col) { DrawArrow(y, col, ArrowBitmaps[1]); }

}  // namespace speller
