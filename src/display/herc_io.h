// The one place where the drawing code touches the Hercules adapter's memory:
// bytes of page 1 (B800:offset), which the program draws on and shows, and of
// page 0 (B000:offset), which holds the copy of SaveScreenPage. Lines are
// interleaved in four banks of 8192 bytes; RowTable gives each line's start.
#pragma once
#include <cstdint>

#include "display/display.h"

namespace speller::herc {

inline constexpr uint16_t kPage0 = 0xB000, kPage1 = 0xB800;
inline constexpr uint16_t kPageBytes = 0x8000;
inline constexpr uint16_t kBytesPerLine = 90;
inline constexpr int16_t kLines = 348;
inline constexpr int16_t kColumns = 90;
inline constexpr int16_t kWidth = 720;

// Offset of line y within a page: bank y mod 4, 90 bytes a group of four.
inline constexpr uint16_t LineOffset(int y) { return uint16_t(8192 * (y % 4) + 90 * (y / 4)); }

// The pixel line of page 1 a byte at offset belongs to, or -1 for the bytes
// between the banks' lines.
inline int ScreenLine(uint16_t offset) {
  const int inBank = offset & 0x1FFF, group = inBank / kBytesPerLine;
  return offset < kPageBytes && group < kLines / 4 ? 4 * group + (offset >> 13) : -1;
}

inline uint8_t ReadByte(Display& d, uint16_t offset) { return d.pc.Peek(kPage1, offset); }
inline void WriteByte(Display& d, uint16_t offset, uint8_t value) {
  d.pc.Poke(kPage1, offset, value);
  d.NoteLineWritten(ScreenLine(offset));
}

// Offset of byte column col on pixel line y through RowTable, or false when
// the position is off the 720x348 surface, so a bad position is clipped
// instead of landing in another bank.
inline bool CellOffset(const Display& d, int y, int col, uint16_t& offset) {
  if (y < 0 || y >= kLines || col < 0 || col >= kColumns) return false;
  offset = uint16_t(d.rowTable[size_t(y)] + col);
  return true;
}

// Byte access by line and column; off the surface reads 0 and writes nothing.
inline uint8_t ReadAt(Display& d, int y, int col) {
  uint16_t offset;
  return CellOffset(d, y, col, offset) ? ReadByte(d, offset) : 0;
}
inline void WriteAt(Display& d, int y, int col, uint8_t value) {
  uint16_t offset;
  if (CellOffset(d, y, col, offset)) WriteByte(d, offset, value);
}

}  // namespace speller::herc
