// Hercules lines and fills: every pixel of the extent set to its pattern
// bit, lit or dark, the others of each byte kept.
#include <algorithm>

#include "display/fill_pattern.h"
#include "display/herc_display.h"
#include "display/herc_driver.h"
#include "display/pixel_span.h"

namespace speller {
namespace {

// Hercules: the pixels of mask in the byte take the matching bits of value
// (1 lit, 0 dark); the others keep theirs.
void HercSetBits(Display& p, int y, int col, uint8_t mask, uint8_t value) {
  uint16_t offset;
  if (mask == 0 || !herc::CellOffset(p, y, col, offset)) return;
  herc::WriteByte(p, offset, uint8_t((herc::ReadByte(p, offset) & ~mask) | (value & mask)));
}

void HercHLine(Display& p, int y, int x, int length, int pattern) {
  int start = x, n = length;
  if (!ValidPattern(pattern) || y < 0 || y >= herc::kLines || !Clip(start, n, herc::kWidth)) return;
  const uint8_t bits = PatternByte(LinePattern(pattern), y);
  const int last = start + n - 1;
  for (int b = start >> 3; b <= last >> 3; ++b)
    HercSetBits(p, y, b, SpanMask(std::max(start, 8 * b), std::min(last, 8 * b + 7)), bits);
}

void HercVLine(Display& p, int y, int x, int length, int pattern) {
  int top = y, n = length;
  if (!ValidPattern(pattern) || x < 0 || x >= herc::kWidth || !Clip(top, n, herc::kLines)) return;
  const int line = LinePattern(pattern);
  const uint8_t pixel = uint8_t(0x80 >> (x & 7));
  for (int row = top; row < top + n; ++row) HercSetBits(p, row, x >> 3, pixel, PatternByte(line, row));
}

void HercFillRect(Display& p, int y, int x, int width, int height, int pattern) {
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

void HerculesDisplay::DrawHLine(int16_t y, int16_t x, int16_t length, int16_t pattern) {
  HercHLine(*this, y, x, length, pattern);
}
void HerculesDisplay::DrawVLine(int16_t y, int16_t x, int16_t length, int16_t pattern) {
  HercVLine(*this, y, x, length, pattern);
}
void HerculesDisplay::FillRect(int16_t y, int16_t x, int16_t width, int16_t height, int16_t pattern) {
  HercFillRect(*this, y, x, width, height, pattern);
}

}  // namespace speller
