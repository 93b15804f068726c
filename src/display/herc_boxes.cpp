// Hercules frames and boxes: patterns lit or dark instead of colours, the
// box's frame two pixels thick at the sides.
#include "display/herc_display.h"

namespace speller {

void HerculesDisplay::DrawOutline(int16_t y, int16_t x, int16_t width, int16_t height, int16_t alternate) {
  // The flag is the line pattern: 0 a lit outline, 1 a dark one.
  DrawHLine(y, x, width, alternate);
  DrawVLine(y, int16_t(x + width - 1), height, alternate);
  DrawHLine(int16_t(y + height - 1), x, width, alternate);
  DrawVLine(y, x, height, alternate);
}

void HerculesDisplay::DrawBox(int16_t y, int16_t x, int16_t width, int16_t height, int16_t fillPattern,
             int16_t linePattern) {
  // One pixel thick at top and bottom, two at the sides.
  FillRect(y, x, width, height, fillPattern);
  DrawHLine(y, x, width, linePattern);
  DrawVLine(y, int16_t(x + width - 1), height, linePattern);
  DrawVLine(y, int16_t(x + width - 2), height, linePattern);
  DrawHLine(int16_t(y + height - 1), x, width, linePattern);
  DrawVLine(y, int16_t(x + 1), height, linePattern);
  DrawVLine(y, x, height, linePattern);
}

void HerculesDisplay::DrawShadowBox(int16_t y, int16_t x, int16_t width, int16_t height, int16_t shadow) {
  // A dark double-sided outline of the shadow rectangle, the lit box over
  // it, and the shadow's parts above and right of the box hatched.
  const int16_t s = shadow;
  DrawOutline(int16_t(y - s), int16_t(x + s + 7), width, height, 1);
  DrawVLine(int16_t(y - s), int16_t(x + s + 8), height, 1);
  DrawVLine(int16_t(y - s), int16_t(x + s + width + 5), height, 1);
  DrawBox(y, x, width, height, 1, 1);
  FillRect(int16_t(y - s + 1), int16_t(x + s + 9), int16_t(width - 4), int16_t(s - 1), 2);
  FillRect(y, int16_t(x + width), int16_t(s + 5), int16_t(height - s - 1), 2);
}

}  // namespace speller
