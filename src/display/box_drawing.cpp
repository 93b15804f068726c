// Frames and boxes built from lines and fills. Each borrows the colour
// settings it needs while it draws and gives them back before it returns.
#include "display/drawing.h"
#include "shell/program.h"

namespace speller {

void DrawOutline(Program& p, int16_t y, int16_t x, int16_t width, int16_t height, int16_t alternate) {
  if (!p.vga()) {
    // The flag is the line pattern: 0 a lit outline, 1 a dark one.
    DrawHLine(p, y, x, width, alternate);
    DrawVLine(p, y, int16_t(x + width - 1), height, alternate);
    DrawHLine(p, int16_t(y + height - 1), x, width, alternate);
    DrawVLine(p, y, x, height, alternate);
    return;
  }
  DrawingSettings& s = p.display.settings;
  const uint8_t keep = s.textColour;
  s.textColour = alternate ? s.boxFill : s.frameColour;
  DrawHLine(p, y, x, width, 0);
  DrawVLine(p, y, int16_t(x + width - 1), height, 0);
  DrawHLine(p, int16_t(y + height - 1), x, width, 0);
  DrawVLine(p, y, x, height, 0);
  SetTextColour(p, keep);
}

void DrawBox(Program& p, int16_t y, int16_t x, int16_t width, int16_t height, int16_t fillPattern,
             int16_t linePattern) {
  if (!p.vga()) {
    // One pixel thick at top and bottom, two at the sides.
    FillRect(p, y, x, width, height, fillPattern);
    DrawHLine(p, y, x, width, linePattern);
    DrawVLine(p, y, int16_t(x + width - 1), height, linePattern);
    DrawVLine(p, y, int16_t(x + width - 2), height, linePattern);
    DrawHLine(p, int16_t(y + height - 1), x, width, linePattern);
    DrawVLine(p, y, int16_t(x + 1), height, linePattern);
    DrawVLine(p, y, x, height, linePattern);
    return;
  }
  DrawingSettings& s = p.display.settings;
  const uint8_t keepInk = s.textColour, keepBackground = s.textBackground;
  s.textColour = 15;
  s.textBackground = s.boxFill;
  FillRect(p, y, x, width, height, fillPattern);
  // A frame two pixels thick on all four sides.
  s.textColour = s.frameColour;
  DrawHLine(p, y, x, width, linePattern);
  DrawVLine(p, y, int16_t(x + width - 1), height, linePattern);
  DrawHLine(p, int16_t(y + 1), x, width, linePattern);
  DrawHLine(p, int16_t(y + height - 2), x, width, linePattern);
  DrawVLine(p, y, int16_t(x + width - 2), height, linePattern);
  DrawHLine(p, int16_t(y + height - 1), x, width, linePattern);
  DrawVLine(p, y, int16_t(x + 1), height, linePattern);
  DrawVLine(p, y, x, height, linePattern);
  s.textBackground = keepBackground;
  SetTextColour(p, keepInk);
}

void DrawShadowBox(Program& p, int16_t y, int16_t x, int16_t width, int16_t height, int16_t shadow) {
  if (!p.vga()) {
    // A dark double-sided outline of the shadow rectangle, the lit box over
    // it, and the shadow's parts above and right of the box hatched.
    const int16_t s = shadow;
    DrawOutline(p, int16_t(y - s), int16_t(x + s + 7), width, height, 1);
    DrawVLine(p, int16_t(y - s), int16_t(x + s + 8), height, 1);
    DrawVLine(p, int16_t(y - s), int16_t(x + s + width + 5), height, 1);
    DrawBox(p, y, x, width, height, 1, 1);
    FillRect(p, int16_t(y - s + 1), int16_t(x + s + 9), int16_t(width - 4), int16_t(s - 1), 2);
    FillRect(p, y, int16_t(x + width), int16_t(s + 5), int16_t(height - s - 1), 2);
    return;
  }
  DrawBox(p, y, x, width, height, 0, 0);
  // The shadow falls above and to the right: pattern 0 in shadowColour.
  DrawingSettings& s = p.display.settings;
  const uint8_t keepBackground = s.textBackground;
  s.textBackground = s.shadowColour;
  FillRect(p, int16_t(y - shadow - 4), int16_t(x + shadow + 7), int16_t(width - 2), int16_t(shadow + 4), 0);
  FillRect(p, y, int16_t(x + width), int16_t(shadow + 5), int16_t(height - shadow), 0);
  s.textBackground = keepBackground;
}

}  // namespace speller
