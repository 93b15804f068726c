// Lines and filled rectangles in pixel coordinates, clipped at the edges of
// the surface.
#include <algorithm>

#include "display/drawing.h"
#include "display/fill_pattern.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

// Clips the span start..start+length-1 to 0..limit-1; false when nothing is left.
bool Clip(int& start, int& length, int limit) {
  if (start < 0) {
    length += start;
    start = 0;
  }
  length = std::min(length, limit - start);
  return length > 0;
}

// Pixels first..last (pixel columns within one byte column) as a bit mask.
uint8_t SpanMask(int first, int last) {
  return uint8_t((0xFF >> (first & 7)) & (0xFF << (7 - (last & 7))));
}

// Edge merge: the covered pixels of a partly covered byte take the pattern,
// the others keep their colours. The scratch byte carries the screen byte with
// the covered pixels set to the background.
void EdgeMerge(Program& p, uint16_t offset, uint8_t edge, uint8_t pattern) {
  const DrawingSettings& s = p.display.settings;
  vga::ReadByte(p, offset);
  vga::SetColour(p, s.textBackground);
  vga::SetMask(p, edge);
  vga::WriteByte(p, vga::kScratch, 0xFF);
  vga::SetColour(p, s.textColour);
  vga::ReadByte(p, vga::kScratch);
  vga::SetMask(p, uint8_t(edge & pattern));
  vga::WriteByte(p, offset, 0xFF);
}

// Hercules: the pixels of mask in the byte take the matching bits of value
// (1 lit, 0 dark); the others keep theirs.
void HercSetBits(Program& p, int y, int col, uint8_t mask, uint8_t value) {
  uint16_t offset;
  if (mask == 0 || !herc::CellOffset(p, y, col, offset)) return;
  herc::WriteByte(p, offset, uint8_t((herc::ReadByte(p, offset) & ~mask) | (value & mask)));
}

// Hercules lines and fills: every pixel of the extent is set to its pattern
// bit, lit or dark.
void HercHLine(Program& p, int y, int x, int length, int pattern) {
  int start = x, n = length;
  if (!ValidPattern(pattern) || y < 0 || y >= herc::kLines || !Clip(start, n, herc::kWidth)) return;
  const uint8_t bits = PatternByte(LinePattern(pattern), y);
  const int last = start + n - 1;
  for (int b = start >> 3; b <= last >> 3; ++b)
    HercSetBits(p, y, b, SpanMask(std::max(start, 8 * b), std::min(last, 8 * b + 7)), bits);
}

void HercVLine(Program& p, int y, int x, int length, int pattern) {
  int top = y, n = length;
  if (!ValidPattern(pattern) || x < 0 || x >= herc::kWidth || !Clip(top, n, herc::kLines)) return;
  const int line = LinePattern(pattern);
  const uint8_t pixel = uint8_t(0x80 >> (x & 7));
  for (int row = top; row < top + n; ++row) HercSetBits(p, row, x >> 3, pixel, PatternByte(line, row));
}

void HercFillRect(Program& p, int y, int x, int width, int height, int pattern) {
  int left = x, w = width, top = y, h = height;
  if (!ValidPattern(pattern) || !Clip(left, w, herc::kWidth) || !Clip(top, h, herc::kLines)) return;
  const int right = left + w - 1;
  for (int row = top; row < top + h; ++row) {
    const uint8_t bits = PatternByte(pattern, row);
    for (int b = left >> 3; b <= right >> 3; ++b)
      HercSetBits(p, row, b, SpanMask(std::max(left, 8 * b), std::min(right, 8 * b + 7)), bits);
  }
}

}  // namespace

void DrawHLine(Program& p, int16_t y, int16_t x, int16_t length, int16_t pattern) {
  if (!p.vga()) return HercHLine(p, y, x, length, pattern);
  int start = x, n = length;
  if (!ValidPattern(pattern) || y < 0 || y >= vga::kLines || !Clip(start, n, vga::kWidth)) return;
  const uint8_t bits = PatternByte(LinePattern(pattern), y);
  const DisplayState& d = p.display;
  const int last = start + n - 1;
  vga::SetColour(p, d.settings.textColour);
  for (int b = d.pixelByte[size_t(start)]; b <= d.pixelByte[size_t(last)]; ++b) {
    const int first = std::max(start, 8 * b), end = std::min(last, 8 * b + 7);
    uint16_t offset;
    if (vga::CellOffset(p, y, b, offset)) vga::LineByte(p, offset, uint8_t(SpanMask(first, end) & bits));
  }
}

void DrawVLine(Program& p, int16_t y, int16_t x, int16_t length, int16_t pattern) {
  if (!p.vga()) return HercVLine(p, y, x, length, pattern);
  int top = y, n = length;
  if (!ValidPattern(pattern) || x < 0 || x >= vga::kWidth || !Clip(top, n, vga::kLines)) return;
  const int line = LinePattern(pattern);
  const DisplayState& d = p.display;
  const uint8_t pixel = uint8_t(0x80 >> d.pixelBit[size_t(x)]);
  vga::SetColour(p, d.settings.textColour);
  for (int row = top; row < top + n; ++row) {
    uint16_t offset;
    if (vga::CellOffset(p, row, d.pixelByte[size_t(x)], offset))
      vga::LineByte(p, offset, uint8_t(pixel & PatternByte(line, row)));
  }
}

void FillRect(Program& p, int16_t y, int16_t x, int16_t width, int16_t height, int16_t pattern) {
  if (!p.vga()) return HercFillRect(p, y, x, width, height, pattern);
  int left = x, w = width, top = y, h = height;
  if (!ValidPattern(pattern) || !Clip(left, w, vga::kWidth) || !Clip(top, h, vga::kLines)) return;
  const DisplayState& d = p.display;
  const int right = left + w - 1;
  const int b0 = d.pixelByte[size_t(left)], b1 = d.pixelByte[size_t(right)];
  // The mask of pixels covered in each byte column of the rectangle.
  auto covered = [&](int b) { return SpanMask(b == b0 ? left : 0, b == b1 ? right : 7); };

  // Whole bytes by two colours: the background in the latches once, the
  // pattern byte of each line as the bit mask.
  vga::LatchColour(p, d.settings.textBackground);
  vga::SetColour(p, d.settings.textColour);
  for (int row = top; row < top + h; ++row) {
    vga::SetMask(p, PatternByte(pattern, row));
    for (int b = b0; b <= b1; ++b) {
      uint16_t offset;
      if (covered(b) == 0xFF && vga::CellOffset(p, row, b, offset)) vga::WriteByte(p, offset, 0xFF);
    }
  }
  // Partly covered bytes at either end keep the pixels outside the rectangle.
  for (int row = top; row < top + h; ++row) {
    for (int b : {b0, b1}) {
      uint16_t offset;
      if (covered(b) != 0xFF && vga::CellOffset(p, row, b, offset))
        EdgeMerge(p, offset, covered(b), PatternByte(pattern, row));
      if (b0 == b1) break;
    }
  }
}

}  // namespace speller
