// Scrolling the VGA file-name field (lines 82 to 101, columns 39 to 67) by
// one cell with latch copies, so the field's glyphs move without being
// redrawn.
#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

constexpr int kFieldTop = 82, kFieldLines = 20, kFieldFirst = 39;

// A latch copy of count bytes of line y from column from to column to, one
// REP MOVSB, stepping down from those columns when backward.
void Move(Display& d, int y, int from, int to, int count, bool backward) {
  uint16_t source, target;
  if (vga::CellOffset(d, y, from, source) && vga::CellOffset(d, y, to, target))
    vga::MoveBytes(d, source, target, uint16_t(count), backward);
}

}  // namespace

void VgaDisplay::ShiftFieldLeft() {
  vga::CopyBegin(*this);
  for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
    Move(*this, y, kFieldFirst + 1, kFieldFirst, 66 - kFieldFirst + 1, false);  // column 67 stays
}

void VgaDisplay::ShiftFieldRight() {
  vga::CopyBegin(*this);
  // From the right, so that no byte is overwritten before it has moved.
  for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y) Move(*this, y, 65, 66, 66 - kFieldFirst, true);
  vga::ClearBytes(*this, kFieldTop, kFieldLines, kFieldFirst, kFieldFirst, settings.textColour);
}

}  // namespace speller
