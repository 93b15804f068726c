// The VGA write techniques the drawing operations are made of, and the
// address tables. Each technique leaves enable set/reset at 0x0F and the
// function select at replace, as every operation expects to find them.
#pragma once
#include <cstdint>
#include <span>

#include "display/vga_io.h"

namespace speller {

namespace vga {

// The display combination code (7 or 8 for a VGA), or 3/4/5 from the EGA
// information when the BIOS has no function 1Ah.
int CheckDisplay(Pc& pc);

// RowTable for the visible screen (80*y) or for the drawing area of
// PrerenderDialogs (80*y - 9536 modulo 65536, that is 56000 + 80*y).
void PointRowTableAtScreen(Display& d);
void PointRowTableOffScreen(Display& d);

// Opaque cell: the background goes into the latches once (write and read back
// the first line), then one write a line with the glyph row as the bit mask.
// rows[i] lands on line top + i of byte column col.
void OpaqueCell(Display& d, int top, int col, uint8_t background, std::span<const uint8_t> rows);
// Merge: only the ink of rows[i] is set, in textColour, on line top + i.
void MergeRows(Display& d, int top, int col, std::span<const uint8_t> rows);
// Clear: byte columns col0..col1 of lines top..top+lines-1 in one colour;
// set/reset is textColour afterwards.
void ClearBytes(Display& d, int top, int lines, int col0, int col1, uint8_t colour);
// Byte columns col0..col1 of line y (clipped to the surface) written with
// value under the registers as they are: one REP STOSB.
void StoreLine(Display& d, int y, int col0, int col1, uint8_t value);
// Line: the pixels of mask on one byte take the set/reset colour.
void LineByte(Display& d, uint16_t offset, uint8_t mask);
// Exclusive-or: every pixel of the bytes between Begin and End changes to
// colour XOR K, K = (set/reset AND select) OR (15 AND NOT select).
void XorBegin(Display& d, uint8_t select);
void XorByte(Display& d, uint16_t offset);
void XorEnd(Display& d);
// Latch copy: all four planes of eight pixels, one byte at a time; the bit
// mask must be 0 (CopyBegin).
void CopyBegin(Display& d);
inline void CopyByte(Display& d, uint16_t from, uint16_t to) {
  ReadByte(d, from);
  WriteByte(d, to, 0);
}

}  // namespace vga
}  // namespace speller
