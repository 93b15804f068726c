// The one place where the drawing code touches the VGA: graphics controller
// registers through ports 0x3CE/0x3CF and bytes of A000:offset. Everything
// above this layer thinks in pixel lines and byte columns.
#pragma once
#include <algorithm>
#include <cstdint>

#include "display/display.h"

namespace speller::vga {

// Graphics controller register indexes.
inline constexpr uint8_t kSetReset = 0;
inline constexpr uint8_t kEnableSetReset = 1;
inline constexpr uint8_t kFunctionSelect = 3;
inline constexpr uint8_t kBitMask = 8;

// Function select values (register 3): replace, exclusive-or with latches.
inline constexpr uint8_t kReplace = 0x00;
inline constexpr uint8_t kXor = 0x18;

// The memory map of segment A000 (all four planes alike).
inline constexpr uint16_t kBytesPerLine = 80;
inline constexpr uint16_t kScreenBytes = 38400;  // 480 lines of 80 bytes
inline constexpr uint16_t kBandStart = 0x9600;   // the saved band, 80 bytes a line
inline constexpr int16_t kMaxBandLines = 266;    // ends at 59679, below the image
inline constexpr uint16_t kDrawingArea = 0xDAC0; // PrerenderDialogs' area, 80 bytes a line
inline constexpr uint16_t kDialogImage = 0xE922; // line 46, byte 2 of that area
inline constexpr int16_t kDialogLines = 58;
inline constexpr int16_t kDialogBytes = 76;
inline constexpr uint16_t kScratch = 0xFFFF;     // loads the latches with one colour

inline constexpr int16_t kLines = 480;
inline constexpr int16_t kColumns = 80;
inline constexpr int16_t kWidth = 640;

// Writes one register as a word to the index port (index low, value high).
inline void SetRegister(Display& d, uint8_t index, uint8_t value) {
  d.pc.OutWord(0x3CE, uint16_t(index | (value << 8)));
}
// Set/reset gets only the lower four bits of a colour setting: the upper four
// may hold a colour parked by SaveDrawingSettings.
inline void SetColour(Display& d, uint8_t colour) { SetRegister(d, kSetReset, colour & 0x0F); }
inline void SetMask(Display& d, uint8_t mask) { SetRegister(d, kBitMask, mask); }

// A CPU read loads the four latches with that byte's eight pixels.
inline uint8_t ReadByte(Display& d, uint16_t offset) { return d.pc.Peek(0xA000, offset); }
// The visible screen's lines a write at offset (count bytes) reaches.
// A run that passes offset 0xFFFF goes on at 0, as the offsets wrap.
inline void NoteWritten(Display& d, uint16_t offset, uint32_t count = 1) {
  const uint32_t end = uint32_t(offset) + count;
  if (end > 0x10000) NoteWritten(d, 0, end - 0x10000);
  if (offset >= kScreenBytes || count == 0) return;
  const uint32_t last = std::min<uint32_t>(end, kScreenBytes) - 1;
  for (uint32_t y = offset / kBytesPerLine; y <= last / kBytesPerLine; ++y) d.NoteLineWritten(int(y));
}
inline void WriteByte(Display& d, uint16_t offset, uint8_t value) {
  d.pc.Poke(0xA000, offset, value);
  if (offset < kScreenBytes) d.NoteLineWritten(offset / kBytesPerLine);
}
// REP STOSB of count bytes from offset; REP MOVSB of count bytes, stepping
// down when backward (both within A000).
inline void StoreBytes(Display& d, uint16_t offset, uint8_t value, uint16_t count) {
  d.pc.StoreString(0xA000, offset, value, count);
  NoteWritten(d, offset, count);
}
inline void MoveBytes(Display& d, uint16_t from, uint16_t to, uint16_t count, bool backward = false) {
  d.pc.MoveString(0xA000, from, 0xA000, to, count, backward);
  if (count > 0) NoteWritten(d, backward ? uint16_t(to - (count - 1)) : to, count);
}

// Offset of byte column col on pixel line y through RowTable, or false when
// the position is off the surface: every drawing address is found here, so a
// caller's bad position is clipped instead of landing elsewhere in the planes.
inline bool CellOffset(const Display& d, int y, int col, uint16_t& offset) {
  if (y < 0 || y >= kLines || col < 0 || col >= kColumns) return false;
  offset = uint16_t(d.rowTable[size_t(y)] + col);
  return true;
}

// Loads the latches with eight pixels of one colour through the scratch byte;
// leaves set/reset at that colour and the bit mask at 0xFF.
inline void LatchColour(Display& d, uint8_t colour) {
  SetMask(d, 0xFF);
  SetColour(d, colour);
  WriteByte(d, kScratch, 0xFF);
  ReadByte(d, kScratch);
}

}  // namespace speller::vga
