// Hercules pictures from the program's own bitmaps: the big digits, a dark
// digit on a lit block on lines 132 to 149, and the store-word dialog's
// arrows, a dark arrow on a lit 16x9 block.
#include "display/font.h"
#include "display/herc_display.h"
#include "display/herc_driver.h"

namespace speller {
namespace {
constexpr int kDigitTop = 132;
}  // namespace

int HerculesDisplay::BigDigitTop() const { return kDigitTop; }

void HerculesDisplay::DrawDigitCells(int16_t col, int16_t digit) {
  if (digit < 0 || digit > 9) return;
  // The stored rows as they are: the digits are kept complemented.
  for (int i = 0; i < 18; ++i) {
    const uint16_t row = DigitBitmaps[size_t(digit)][size_t(i)];
    herc::WriteAt(*this, kDigitTop + i, col, uint8_t(row >> 8));
    herc::WriteAt(*this, kDigitTop + i, col + 1, uint8_t(row & 0xFF));
  }
}

void HerculesDisplay::DrawArrow(int16_t y, int16_t col, const std::array<uint16_t, 9>& picture) {
  // The arrows are kept with 1 as ink (unlike the digits, which are kept
  // complemented), so their rows go in inverted.
  for (int i = 0; i < 9; ++i) {
    const uint16_t lit = uint16_t(~picture[size_t(i)]);
    herc::WriteAt(*this, y + i, col, uint8_t(lit >> 8));
    herc::WriteAt(*this, y + i, col + 1, uint8_t(lit & 0xFF));
  }
}

void HerculesDisplay::DrawLeftArrow(int16_t y, int16_t col) { DrawArrow(y, col, ArrowBitmaps[0]); }
void HerculesDisplay::DrawRightArrow(int16_t y, int16_t col) { DrawArrow(y, col, ArrowBitmaps[1]); }

}  // namespace speller
