// The Hercules techniques the drawing operations are made of: the four glyph
// writers, byte clears and the whole-page copies.
#pragma once
#include <cstdint>
#include <span>

#include "display/herc_io.h"

namespace speller::herc {

// 0 graphics with page 0 shown, 1 graphics with page 1, 2 text; -1 for
// another kind.
int SetHerculesMode(Pc& pc, int kind);
// Both pages dark.
void ClearPages(Display& d);

// The glyph writers: rows[i] goes to line top + i of byte column col.
// Opaque: the row replaces the byte (lit ink on dark), or its complement with
// highlight (dark ink on lit).
void OpaqueRows(Display& d, int top, int col, bool highlight, std::span<const uint8_t> rows);
// Merge: the byte is exclusive-ored with the row, or with highlight ANDed
// with the row's complement (the ink becomes dark).
void MergeRows(Display& d, int top, int col, bool highlight, std::span<const uint8_t> rows);
// The row is ORed into the byte: the marks of document lines.
void OrRows(Display& d, int top, int col, std::span<const uint8_t> rows);
// Byte columns col0..col1 of lines top..top+lines-1 set to value.
void FillBytes(Display& d, int top, int lines, int col0, int col1, uint8_t value);

}  // namespace speller::herc
