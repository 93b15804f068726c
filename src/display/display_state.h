// What the drawing operations keep between calls: the font, the drawing
// settings, the address tables, the saved band and the big counter.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace speller {

// 256 glyphs of 8x20: line r of byte c is byte 20*c + r; bit 7 leftmost.
using GlyphFont = std::array<uint8_t, 5120>;

struct DrawingSettings {
  uint8_t textColour = 15;
  uint8_t textBackground = 0;
  uint8_t highlightBackground = 0;
  uint8_t frameColour = 15;
  uint8_t boxFill = 0;
  uint8_t shadowColour = 0;
  uint8_t invertPlanes = 0;
};

struct DisplayState {
  GlyphFont font{};
  DrawingSettings settings;
  // Start of each pixel line in video memory (offset within the segment).
  std::array<uint16_t, 480> rowTable{};
  uint16_t rowSegment = 0xA000;
  // Byte column and bit of each pixel column.
  std::array<uint8_t, 720> pixelByte{};
  std::array<uint8_t, 720> pixelBit{};
  // Top pixel line of each window row, 1-based (index 0 unused).
  std::array<int16_t, 22> windowRowTable{};
  // The band slot of SaveScreenBand: top line and line count (0: empty).
  int16_t bandTop = 0;
  int16_t bandLines = 0;
  // Digits the big counter shows now (-1: none), units last.
  std::array<int8_t, 5> bigDigits{-1, -1, -1, -1, -1};
  // Hercules build: dialog images kept on the heap (width, height, rows).
  std::vector<uint8_t> helpImage, spellImage, personalImage;
};

}  // namespace speller
