// What the drawing operations keep between calls: the font, the drawing
// settings, the address tables and the saved band.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace speller {

// 256 glyphs of 8x20: line r of byte c is byte 20*c + r; bit 7 leftmost.
using GlyphFont = std::array<uint8_t, 5120>;

// The drawing settings: colour numbers in the lower four bits (the upper four
// keep a colour parked by SaveDrawingSettings), and the plane select of
// InvertCells.
struct DrawingSettings {
  uint8_t textColour = 15;
  uint8_t textBackground = 0;
  uint8_t highlightBackground = 0;
  uint8_t frameColour = 15;
  uint8_t boxFill = 0;
  uint8_t shadowColour = 0;
  uint8_t invertPlanes = 0;
};

inline constexpr std::array<uint16_t, 480> ScreenRows() {
  std::array<uint16_t, 480> rows{};
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = uint16_t(80 * y);
  return rows;
}

struct DisplayState {
  GlyphFont font{};
  DrawingSettings settings;
  // Start of each pixel line in video memory (offset within the segment):
  // the visible screen until PrerenderDialogs redirects it for a while.
  std::array<uint16_t, 480> rowTable = ScreenRows();
  uint16_t rowSegment = 0xA000;
  // Byte column and bit of each pixel column.
  std::array<uint8_t, 720> pixelByte{};
  std::array<uint8_t, 720> pixelBit{};
  // Top pixel line of each window row, 1-based (index 0 unused).
  std::array<int16_t, 22> windowRowTable{};
  // The band slot of SaveScreenBand: top line and line count (0: empty).
  int16_t bandTop = 0;
  int16_t bandLines = 0;
  // Hercules build: dialog images kept on the heap (width, height, rows).
  std::vector<uint8_t> helpImage, spellImage, personalImage;
};

}  // namespace speller
