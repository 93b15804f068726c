// The VGA driver: mode changes through the video BIOS, the address tables and
// the write techniques on the graphics controller.
#include "display/vga_driver.h"

#include <algorithm>

#include "display/vga_display.h"

namespace speller {

namespace vga {

int CheckDisplay(Pc& pc) {
  Regs r;
  r.ax = 0x1A00;
  pc.Int10(r);
  if (r.al() == 0x1A) return r.bl();
  // No display combination function: an EGA. Its information call tells a
  // monochrome display (BH not 0) from the colour switch settings.
  Regs e;
  e.setAh(0x12);
  e.setBl(0x10);
  pc.Int10(e);
  if (e.bh() != 0) return 5;
  if (e.cl() == 9 || e.cl() == 3) return 3;
  return 4;
}

void PointRowTableAtScreen(Display& d) {
  d.rowSegment = 0xA000;
  for (size_t y = 0; y < d.rowTable.size(); ++y) d.rowTable[y] = uint16_t(80 * y);
}

void PointRowTableOffScreen(Display& d) {
  d.rowSegment = 0xA000;
  for (size_t y = 0; y < d.rowTable.size(); ++y)
    d.rowTable[y] = uint16_t(80 * y - 9536);  // wraps to 56000 + 80*y
}


void OpaqueCell(Display& d, int top, int col, uint8_t background, std::span<const uint8_t> rows) {
  size_t i = 0;
  uint16_t first = 0;
  while (i < rows.size() && !CellOffset(d, top + int(i), col, first)) ++i;
  if (i == rows.size()) return;
  SetMask(d, 0xFF);
  SetColour(d, background);
  WriteByte(d, first, 0xFF);
  ReadByte(d, first);
  SetColour(d, d.settings.textColour);
  for (; i < rows.size(); ++i) {
    uint16_t offset;
    if (!CellOffset(d, top + int(i), col, offset)) continue;
    SetMask(d, rows[i]);
    WriteByte(d, offset, 0xFF);
  }
}

void MergeRows(Display& d, int top, int col, std::span<const uint8_t> rows) {
  SetColour(d, d.settings.textColour);
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t offset;
    // A row without ink would write back what the latches read: skip it.
    if (rows[i] == 0 || !CellOffset(d, top + int(i), col, offset)) continue;
    SetMask(d, rows[i]);
    ReadByte(d, offset);
    WriteByte(d, offset, 0xFF);
  }
}

void StoreLine(Display& d, int y, int col0, int col1, uint8_t value) {
  col0 = std::max(col0, 0);
  col1 = std::min(col1, kColumns - 1);
  uint16_t offset;
  if (col0 > col1 || !CellOffset(d, y, col0, offset)) return;
  StoreBytes(d, offset, value, uint16_t(col1 - col0 + 1));
}

void ClearBytes(Display& d, int top, int lines, int col0, int col1, uint8_t colour) {
  SetMask(d, 0xFF);
  SetColour(d, colour);
  for (int y = top; y < top + lines; ++y) StoreLine(d, y, col0, col1, 0xFF);
  SetColour(d, d.settings.textColour);
}

void LineByte(Display& d, uint16_t offset, uint8_t mask) {
  if (mask == 0) return;
  SetMask(d, mask);
  ReadByte(d, offset);
  WriteByte(d, offset, 0xFF);
}

void XorBegin(Display& d, uint8_t select) {
  SetRegister(d, kFunctionSelect, kXor);
  SetRegister(d, kEnableSetReset, select & 0x0F);
  SetMask(d, 0xFF);
}

void XorByte(Display& d, uint16_t offset) {
  ReadByte(d, offset);
  WriteByte(d, offset, 0xFF);
}

void XorEnd(Display& d) {
  SetRegister(d, kEnableSetReset, 0x0F);
  SetRegister(d, kFunctionSelect, kReplace);
}

void CopyBegin(Display& d) { SetMask(d, 0x00); }

}  // namespace vga

bool VgaDisplay::DisplaySupported() {
  const int code = vga::CheckDisplay(pc);
  return code == 7 || code == 8;
}

void VgaDisplay::EnterGraphicsMode() {
  Regs r;
  r.ax = 0x0012;
  pc.Int10(r);
  ForgetShown();  // the mode set has cleared the planes
  // The steady state every operation starts from.
  vga::SetMask(*this, 0xFF);
  vga::SetRegister(*this, vga::kEnableSetReset, 0x0F);
  vga::SetRegister(*this, vga::kFunctionSelect, vga::kReplace);
  SetTextColour(15);
  for (size_t x = 0; x < pixelByte.size(); ++x) {
    pixelByte[x] = uint8_t(x >> 3);
    pixelBit[x] = uint8_t(x & 7);
  }
}

void VgaDisplay::LeaveGraphicsMode() {
  Regs r;
  r.ax = 0x0003;
  pc.Int10(r);
  ForgetShown();
}

}  // namespace speller
