// Scrolling the VGA file-name field (lines 82 to 101, columns 39 to 67) by
// one cell with latch copies, so the field's glyphs move without being
// redrawn.
#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

constexpr int kFieldTop = 82, kFieldLines = 20, kFieldFirst = 39;

void Move(Display& d, int y, int from, int to) {
  uint16_t source, target;
  if (vga::CellOffset(d, y, from, source) && vga::CellOffset(d, y, to, target)) vga::CopyByte(d, source, target);
}

}  // namespace

void VgaDisplay::ShiftFieldLeft() {
  vga::CopyBegin(*this);
  for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
    for (int c = kFieldFirst; c <= 66; ++c) Move(*this, y, c + 1, c);  // column 67 stays
}

void VgaDisplay::ShiftFieldRight() {
  vga::CopyBegin(*this);
  // From the right, so that no byte is overwritten before it has moved.
  for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
    for (int c = 66; c > kFieldFirst; --c) Move(*this, y, c - 1, c);
  vga::ClearBytes(*this, kFieldTop, kFieldLines, kFieldFirst, kFieldFirst, settings.textColour);
}

}  // namespace speller
