// The numbers of the status row: left-aligned in a field of cells that ends
// just left of a given column, in yellow on the text background.
#include <array>

#include "display/drawing.h"
#include "shell/program.h"

namespace speller {

void DrawNumberField(Program& p, int32_t value, int16_t col, int16_t width) {
  if (p.vga()) SetTextColour(p, 14);  // Hercules: lit on dark, no colour
  // Decimal digits, most significant first; a negative value keeps its sign.
  std::array<uint8_t, 12> digits{};
  int n = 0;
  uint32_t v = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
  do {
    digits[size_t(n++)] = uint8_t('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) digits[size_t(n++)] = '-';
  // A value wider than the field is cut at its end instead of running on.
  for (int i = 0; i < width; ++i) {
    const uint8_t b = i < n ? digits[size_t(n - 1 - i)] : ' ';
    DrawChar(p, 20, int16_t(col - width + i), 0, b);
  }
}

}  // namespace speller
