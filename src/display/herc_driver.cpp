// The Hercules driver: mode changes through the adapter's ports, the address
// tables, the glyph writers on interleaved lines and the page copies.
#include "display/herc_driver.h"

#include <array>

#include "display/drawing.h"
#include "display/video_mode.h"

namespace speller {
namespace {

// The 6845 values of the 720x348 graphics screen and of 80x25 text.
constexpr std::array<uint8_t, 12> kGraphicsCrtc{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
constexpr std::array<uint8_t, 12> kTextCrtc{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                            0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

// Copies page 1 to page 0 (save) or back.
void CopyPage(Program& p, bool save) {
  const uint16_t from = save ? herc::kPage1 : herc::kPage0, to = save ? herc::kPage0 : herc::kPage1;
  for (uint32_t i = 0; i < herc::kPageBytes; ++i)
    p.pc.Poke(to, uint16_t(i), p.pc.Peek(from, uint16_t(i)));
}

}  // namespace

int SetHerculesMode(Program& p, int kind) {
  p.pc.Out(0x3BF, 3);  // graphics allowed, page 1 usable
  const std::array<uint8_t, 12>* table = nullptr;
  uint8_t off = 0, on = 0;
  switch (kind) {
    case 0: table = &kGraphicsCrtc; off = 0x02; on = 0x0A; break;
    case 1: table = &kGraphicsCrtc; off = 0x82; on = 0x8A; break;
    case 2: table = &kTextCrtc; off = 0x20; on = 0x28; break;
    default: return -1;
  }
  p.pc.Out(0x3B8, off);  // display off while the CRT controller is loaded
  for (uint8_t i = 0; i < table->size(); ++i) {
    p.pc.Out(0x3B4, i);
    p.pc.Out(0x3B5, (*table)[i]);
  }
  p.pc.Out(0x3B8, on);
  return 0;
}

void SaveScreenPage(Program& p) {
  if (!p.vga()) CopyPage(p, true);
}

void RestoreScreenPage(Program& p) {
  if (!p.vga()) CopyPage(p, false);
}

namespace herc {

void EnterGraphicsMode(Program& p) {
  DisplayState& d = p.display;
  d.rowSegment = kPage1;
  for (int y = 0; y < kLines; ++y) d.rowTable[size_t(y)] = LineOffset(y);
  for (size_t x = 0; x < d.pixelByte.size(); ++x) {
    d.pixelByte[x] = uint8_t(x >> 3);
    d.pixelBit[x] = uint8_t(x & 7);
  }
  FillWindowRowTable(p);
  SetHerculesMode(p, 1);
  ClearScreen(p);
}

void LeaveGraphicsMode(Program& p) { SetHerculesMode(p, 2); }

void ClearScreen(Program& p) {
  for (uint32_t i = 0; i < kPageBytes; ++i) {
    p.pc.Poke(kPage1, uint16_t(i), 0);
    p.pc.Poke(kPage0, uint16_t(i), 0);
  }
}

void OpaqueRows(Program& p, int top, int col, bool highlight, std::span<const uint8_t> rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    WriteAt(p, top + int(i), col, highlight ? uint8_t(~rows[i]) : rows[i]);
}

void MergeRows(Program& p, int top, int col, bool highlight, std::span<const uint8_t> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t offset;
    if (rows[i] == 0 || !CellOffset(p, top + int(i), col, offset)) continue;
    const uint8_t b = ReadByte(p, offset);
    WriteByte(p, offset, highlight ? uint8_t(b & ~rows[i]) : uint8_t(b ^ rows[i]));
  }
}

void OrRows(Program& p, int top, int col, std::span<const uint8_t> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t offset;
    if (rows[i] == 0 || !CellOffset(p, top + int(i), col, offset)) continue;
    WriteByte(p, offset, uint8_t(ReadByte(p, offset) | rows[i]));
  }
}

void FillBytes(Program& p, int top, int lines, int col0, int col1, uint8_t value) {
  for (int y = top; y < top + lines; ++y)
    for (int c = col0; c <= col1; ++c) WriteAt(p, y, c, value);
}

}  // namespace herc
}  // namespace speller
