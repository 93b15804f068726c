// The big counter of the progress box: 16x18 digits on lines 172 to 189, the
// units in columns 40 and 41, each higher digit three columns further left.
#include "display/drawing.h"
#include "display/font.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

constexpr int kTop = 172, kUnitsColumn = 40;
// Hercules: the counter line is higher and the units further right.
constexpr int kHercTop = 132, kHercUnitsColumn = 48;

}  // namespace

void DrawBigDigit(Program& p, int16_t col, int16_t digit) {
  if (digit < 0 || digit > 9) return;
  if (!p.vga()) {
    // The stored rows as they are: a dark digit on a lit block.
    for (int i = 0; i < 18; ++i) {
      const uint16_t row = DigitBitmaps[size_t(digit)][size_t(i)];
      herc::WriteAt(p, kHercTop + i, col, uint8_t(row >> 8));
      herc::WriteAt(p, kHercTop + i, col + 1, uint8_t(row & 0xFF));
    }
    return;
  }
  const DrawingSettings& s = p.display.settings;
  // The stored rows are complemented: their 1 bits take the background.
  vga::LatchColour(p, s.textColour);
  vga::SetColour(p, s.textBackground);
  for (int i = 0; i < 18; ++i) {
    const uint16_t row = DigitBitmaps[size_t(digit)][size_t(i)];
    for (int half = 0; half < 2; ++half) {
      uint16_t offset;
      if (!vga::CellOffset(p, kTop + i, col + half, offset)) continue;
      vga::SetMask(p, uint8_t(half == 0 ? row >> 8 : row & 0xFF));
      vga::WriteByte(p, offset, 0xFF);
    }
  }
}

void DrawBigNumber(Program& p, int32_t value) {
  if (value < 0) value = 0;
  int c = p.vga() ? kUnitsColumn : kHercUnitsColumn;
  do {
    DrawBigDigit(p, int16_t(c), int16_t(value % 10));
    value /= 10;
    c -= 3;
  } while (value > 0);
}

void UpdateBigNumber(Program& p, int32_t value) {
  // After an increment only the units and the run of digits that carried change.
  if (value < 0) value = 0;
  int c = p.vga() ? kUnitsColumn : kHercUnitsColumn;
  for (;;) {
    const int digit = value % 10;
    DrawBigDigit(p, int16_t(c), int16_t(digit));
    if (value / 10 == 0) return;
    c -= 3;
    if (digit != 0) return;
    value /= 10;
  }
}

}  // namespace speller
