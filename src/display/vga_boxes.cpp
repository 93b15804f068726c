// VGA frames and boxes built from lines and fills. Each borrows the colour
// settings it needs while it draws and gives them back before it returns.
#include "display/vga_display.h"

namespace speller {

void VgaDisplay::DrawOutline(int16_t y, int16_t x, int16_t width, int16_t height, int16_t alternate) {
  DrawingSettings& s = settings;
  const uint8_t keep = s.textColour;
  s.textColour = alternate ? s.boxFill : s.frameColour;
  DrawHLine(y, x, width, 0);
  DrawVLine(y, int16_t(x + width - 1), height, 0);
  DrawHLine(int16_t(y + height - 1), x, width, 0);
  DrawVLine(y, x, height, 0);
  SetTextColour(keep);
}

void VgaDisplay::DrawBox(int16_t y, int16_t x, int16_t width, int16_t height, int16_t fillPattern,
             int16_t linePattern) {
  DrawingSettings& s = settings;
  const uint8_t keepInk = s.textColour, keepBackground = s.textBackground;
  s.textColour = 15;
  s.textBackground = s.boxFill;
  FillRect(y, x, width, height, fillPattern);
  // A frame two pixels thick on all four sides.
  s.textColour = s.frameColour;
  DrawHLine(y, x, width, linePattern);
  DrawVLine(y, int16_t(x + width - 1), height, linePattern);
  DrawHLine(int16_t(y + 1), x, width, linePattern);
  DrawHLine(int16_t(y + height - 2), x, width, linePattern);
  DrawVLine(y, int16_t(x + width - 2), height, linePattern);
  DrawHLine(int16_t(y + height - 1), x, width, linePattern);
  DrawVLine(y, int16_t(x + 1), height, linePattern);
  DrawVLine(y, x, height, linePattern);
  s.textBackground = keepBackground;
  SetTextColour(keepInk);
}

void VgaDisplay::DrawShadowBox(int16_t y, int16_t x, int16_t width, int16_t height, int16_t shadow) {
  DrawBox(y, x, width, height, 0, 0);
  // The shadow falls above and to the right: pattern 0 in shadowColour.
  DrawingSettings& s = settings;
  const uint8_t keepBackground = s.textBackground;
  s.textBackground = s.shadowColour;
  FillRect(int16_t(y - shadow - 4), int16_t(x + shadow + 7), int16_t(width - 2), int16_t(shadow + 4), 0);
  FillRect(y, int16_t(x + width), int16_t(shadow + 5), int16_t(height - shadow), 0);
  s.textBackground = keepBackground;
}

}  // namespace speller
