// Scrolling the file-name field (lines 82 to 101 from column 39) by one cell
// with latch copies, so the field's glyphs move without being redrawn.
#include "display/drawing.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

constexpr int kFieldTop = 82, kFieldLines = 20, kFieldFirst = 39;

void Move(Program& p, int y, int from, int to) {
  uint16_t source, target;
  if (vga::CellOffset(p, y, from, source) && vga::CellOffset(p, y, to, target)) vga::CopyByte(p, source, target);
}

// Hercules: the field lies from column 45; bytes move by reading and writing.
constexpr int kHercFieldFirst = 45, kHercFieldLast = 72;

void HercMove(Program& p, int y, int from, int to) { herc::WriteAt(p, y, to, herc::ReadAt(p, y, from)); }

}  // namespace

void ShiftFieldLeft(Program& p) {
  if (!p.vga()) {
    for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
      for (int c = kHercFieldFirst; c < kHercFieldLast; ++c) HercMove(p, y, c + 1, c);  // column 72 stays
    return;
  }
  vga::CopyBegin(p);
  for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
    for (int c = kFieldFirst; c <= 66; ++c) Move(p, y, c + 1, c);  // column 67 stays
}

void ShiftFieldRight(Program& p) {
  if (!p.vga()) {
    for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
      for (int c = kHercFieldLast; c > kHercFieldFirst; --c) HercMove(p, y, c - 1, c);
    herc::FillBytes(p, kFieldTop, kFieldLines, kHercFieldFirst, kHercFieldFirst, 0xFF);
    return;
  }
  vga::CopyBegin(p);
  // From the right, so that no byte is overwritten before it has moved.
  for (int y = kFieldTop; y < kFieldTop + kFieldLines; ++y)
    for (int c = 66; c > kFieldFirst; --c) Move(p, y, c - 1, c);
  vga::ClearBytes(p, kFieldTop, kFieldLines, kFieldFirst, kFieldFirst, p.display.settings.textColour);
}

}  // namespace speller
