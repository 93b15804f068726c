// VGA lines and fills: pixels of a pattern in textColour, whole bytes of a
// fill by two colours through the latches, partly covered bytes merged.
#include <algorithm>

#include "display/fill_pattern.h"
#include "display/pixel_span.h"
#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

// Edge merge: the covered pixels of a partly covered byte take the pattern,
// the others keep their colours. The scratch byte carries the screen byte with
// the covered pixels set to the background.
void EdgeMerge(Display& p, uint16_t offset, uint8_t edge, uint8_t pattern) {
  const DrawingSettings& s = p.settings;
  vga::ReadByte(p, offset);
  vga::SetColour(p, s.textBackground);
  vga::SetMask(p, edge);
  vga::WriteByte(p, vga::kScratch, 0xFF);
  vga::SetColour(p, s.textColour);
  vga::ReadByte(p, vga::kScratch);
  vga::SetMask(p, uint8_t(edge & pattern));
  vga::WriteByte(p, offset, 0xFF);
}

}  // namespace

void VgaDisplay::DrawHLine(int16_t y, int16_t x, int16_t length, int16_t pattern) {
  int start = x, n = length;
  if (!ValidPattern(pattern) || y < 0 || y >= vga::kLines || !Clip(start, n, vga::kWidth)) return;
  const uint8_t bits = PatternByte(LinePattern(pattern), y);
  const DisplayState& d = *this;
  const int last = start + n - 1;
  vga::SetColour(*this, d.settings.textColour);
  for (int b = d.pixelByte[size_t(start)]; b <= d.pixelByte[size_t(last)]; ++b) {
    const int first = std::max(start, 8 * b), end = std::min(last, 8 * b + 7);
    uint16_t offset;
    if (vga::CellOffset(*this, y, b, offset)) vga::LineByte(*this, offset, uint8_t(SpanMask(first, end) & bits));
  }
}

void VgaDisplay::DrawVLine(int16_t y, int16_t x, int16_t length, int16_t pattern) {
  int top = y, n = length;
  if (!ValidPattern(pattern) || x < 0 || x >= vga::kWidth || !Clip(top, n, vga::kLines)) return;
  const int line = LinePattern(pattern);
  const DisplayState& d = *this;
  const uint8_t pixel = uint8_t(0x80 >> d.pixelBit[size_t(x)]);
  vga::SetColour(*this, d.settings.textColour);
  for (int row = top; row < top + n; ++row) {
    uint16_t offset;
    if (vga::CellOffset(*this, row, d.pixelByte[size_t(x)], offset))
      vga::LineByte(*this, offset, uint8_t(pixel & PatternByte(line, row)));
  }
}

void VgaDisplay::FillRect(int16_t y, int16_t x, int16_t width, int16_t height, int16_t pattern) {
  int left = x, w = width, top = y, h = height;
  if (!ValidPattern(pattern) || !Clip(left, w, vga::kWidth) || !Clip(top, h, vga::kLines)) return;
  const DisplayState& d = *this;
  const int right = left + w - 1;
  const int b0 = d.pixelByte[size_t(left)], b1 = d.pixelByte[size_t(right)];
  // The mask of pixels covered in each byte column of the rectangle.
  auto covered = [&](int b) { return SpanMask(b == b0 ? left : 0, b == b1 ? right : 7); };

  // Whole bytes by two colours: the background in the latches once, the
  // pattern byte of each line as the bit mask.
  vga::LatchColour(*this, d.settings.textBackground);
  vga::SetColour(*this, d.settings.textColour);
  const int whole0 = covered(b0) == 0xFF ? b0 : b0 + 1, whole1 = covered(b1) == 0xFF ? b1 : b1 - 1;
  for (int row = top; row < top + h; ++row) {
    vga::SetMask(*this, PatternByte(pattern, row));
    vga::StoreLine(*this, row, whole0, whole1, 0xFF);
  }
  // Partly covered bytes at either end keep the pixels outside the rectangle.
  for (int row = top; row < top + h; ++row) {
    for (int b : {b0, b1}) {
      uint16_t offset;
      if (covered(b) != 0xFF && vga::CellOffset(*this, row, b, offset))
        EdgeMerge(*this, offset, covered(b), PatternByte(pattern, row));
      if (b0 == b1) break;
    }
  }
}

}  // namespace speller
