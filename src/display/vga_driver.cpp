// The VGA driver: mode changes through the video BIOS, the address tables and
// the write techniques on the graphics controller.
#include "display/vga_driver.h"

#include "display/drawing.h"
#include "display/herc_driver.h"
#include "display/video_mode.h"

namespace speller {

int CheckDisplay(Program& p) {
  Regs r;
  r.ax = 0x1A00;
  p.pc.Int10(r);
  if (r.al() == 0x1A) return r.bl();
  // No display combination function: an EGA. Its information call tells a
  // monochrome display (BH not 0) from the colour switch settings.
  Regs e;
  e.setAh(0x12);
  e.setBl(0x10);
  p.pc.Int10(e);
  if (e.bh() != 0) return 5;
  if (e.cl() == 9 || e.cl() == 3) return 3;
  return 4;
}

void EnterGraphicsMode(Program& p) {
  if (!p.vga()) return herc::EnterGraphicsMode(p);
  Regs r;
  r.ax = 0x0012;
  p.pc.Int10(r);
  // The steady state every operation starts from.
  vga::SetMask(p, 0xFF);
  vga::SetRegister(p, vga::kEnableSetReset, 0x0F);
  vga::SetRegister(p, vga::kFunctionSelect, vga::kReplace);
  SetTextColour(p, 15);
  for (size_t x = 0; x < p.display.pixelByte.size(); ++x) {
    p.display.pixelByte[x] = uint8_t(x >> 3);
    p.display.pixelBit[x] = uint8_t(x & 7);
  }
}

void LeaveGraphicsMode(Program& p) {
  if (!p.vga()) return herc::LeaveGraphicsMode(p);
  Regs r;
  r.ax = 0x0003;
  p.pc.Int10(r);
}

void ResetVideoMode(Program& p) {
  Regs r;
  r.setAh(0x0F);
  p.pc.Int10(r);
  Regs s;
  s.setAh(0x00);
  s.setAl(r.al());
  p.pc.Int10(s);
}

void PointRowTableAtScreen(Program& p) {
  p.display.rowSegment = 0xA000;
  for (size_t y = 0; y < p.display.rowTable.size(); ++y) p.display.rowTable[y] = uint16_t(80 * y);
}

void PointRowTableOffScreen(Program& p) {
  p.display.rowSegment = 0xA000;
  for (size_t y = 0; y < p.display.rowTable.size(); ++y)
    p.display.rowTable[y] = uint16_t(80 * y - 9536);  // wraps to 56000 + 80*y
}

namespace vga {

void OpaqueCell(Program& p, int top, int col, uint8_t background, std::span<const uint8_t> rows) {
  size_t i = 0;
  uint16_t first = 0;
  while (i < rows.size() && !CellOffset(p, top + int(i), col, first)) ++i;
  if (i == rows.size()) return;
  SetMask(p, 0xFF);
  SetColour(p, background);
  WriteByte(p, first, 0xFF);
  ReadByte(p, first);
  SetColour(p, p.display.settings.textColour);
  for (; i < rows.size(); ++i) {
    uint16_t offset;
    if (!CellOffset(p, top + int(i), col, offset)) continue;
    SetMask(p, rows[i]);
    WriteByte(p, offset, 0xFF);
  }
}

void MergeRows(Program& p, int top, int col, std::span<const uint8_t> rows) {
  SetColour(p, p.display.settings.textColour);
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t offset;
    // A row without ink would write back what the latches read: skip it.
    if (rows[i] == 0 || !CellOffset(p, top + int(i), col, offset)) continue;
    SetMask(p, rows[i]);
    ReadByte(p, offset);
    WriteByte(p, offset, 0xFF);
  }
}

void ClearBytes(Program& p, int top, int lines, int col0, int col1, uint8_t colour) {
  SetMask(p, 0xFF);
  SetColour(p, colour);
  for (int y = top; y < top + lines; ++y) {
    for (int c = col0; c <= col1; ++c) {
      uint16_t offset;
      if (CellOffset(p, y, c, offset)) WriteByte(p, offset, 0xFF);
    }
  }
  SetColour(p, p.display.settings.textColour);
}

void LineByte(Program& p, uint16_t offset, uint8_t mask) {
  if (mask == 0) return;
  SetMask(p, mask);
  ReadByte(p, offset);
  WriteByte(p, offset, 0xFF);
}

void XorBegin(Program& p, uint8_t select) {
  SetRegister(p, kFunctionSelect, kXor);
  SetRegister(p, kEnableSetReset, select & 0x0F);
  SetMask(p, 0xFF);
}

void XorByte(Program& p, uint16_t offset) {
  ReadByte(p, offset);
  WriteByte(p, offset, 0xFF);
}

void XorEnd(Program& p) {
  SetRegister(p, kEnableSetReset, 0x0F);
  SetRegister(p, kFunctionSelect, kReplace);
}

void CopyBegin(Program& p) { SetMask(p, 0x00); }

}  // namespace vga
}  // namespace speller
