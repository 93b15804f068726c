// The VGA write techniques the drawing operations are made of, and the
// address tables. Each technique leaves enable set/reset at 0x0F and the
// function select at replace, as every operation expects to find them.
#pragma once
#include <cstdint>
#include <span>

#include "display/vga_io.h"

namespace speller {

// RowTable for the visible screen (80*y) or for the drawing area of
// PrerenderDialogs (80*y - 9536 modulo 65536, that is 56000 + 80*y).
void PointRowTableAtScreen(Program& p);
void PointRowTableOffScreen(Program& p);

namespace vga {

// Opaque cell: the background goes into the latches once (write and read back
// the first line), then one write a line with the glyph row as the bit mask.
// rows[i] lands on line top + i of byte column col.
void OpaqueCell(Program& p, int top, int col, uint8_t background, std::span<const uint8_t> rows);
// Merge: only the ink of rows[i] is set, in textColour, on line top + i.
void MergeRows(Program& p, int top, int col, std::span<const uint8_t> rows);
// Clear: byte columns col0..col1 of lines top..top+lines-1 in one colour;
// set/reset is textColour afterwards.
void ClearBytes(Program& p, int top, int lines, int col0, int col1, uint8_t colour);
// Line: the pixels of mask on one byte take the set/reset colour.
void LineByte(Program& p, uint16_t offset, uint8_t mask);
// Exclusive-or: every pixel of the bytes between Begin and End changes to
// colour XOR K, K = (set/reset AND select) OR (15 AND NOT select).
void XorBegin(Program& p, uint8_t select);
void XorByte(Program& p, uint16_t offset);
void XorEnd(Program& p);
// Latch copy: all four planes of eight pixels, one byte at a time; the bit
// mask must be 0 (CopyBegin).
void CopyBegin(Program& p);
inline void CopyByte(Program& p, uint16_t from, uint16_t to) {
  ReadByte(p, from);
  WriteByte(p, to, 0);
}

}  // namespace vga
}  // namespace speller
