// The Hercules driver: mode changes through the adapter's ports, the address
// tables, the glyph writers on interleaved lines and the page copies.
#include "display/herc_driver.h"

#include <algorithm>
#include <array>

#include "display/herc_display.h"

namespace speller {
namespace {

// The 6845 values of the 720x348 graphics screen and of 80x25 text.
constexpr std::array<uint8_t, 12> kGraphicsCrtc{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
constexpr std::array<uint8_t, 12> kTextCrtc{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                            0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

}  // namespace

namespace herc {

int SetHerculesMode(Pc& pc, int kind) {
  pc.Out(0x3BF, 3);  // graphics allowed, page 1 usable
  const std::array<uint8_t, 12>* table = nullptr;
  uint8_t off = 0, on = 0;
  switch (kind) {
    case 0: table = &kGraphicsCrtc; off = 0x02; on = 0x0A; break;
    case 1: table = &kGraphicsCrtc; off = 0x82; on = 0x8A; break;
    case 2: table = &kTextCrtc; off = 0x20; on = 0x28; break;
    default: return -1;
  }
  pc.Out(0x3B8, off);  // display off while the CRT controller is loaded
  for (uint8_t i = 0; i < table->size(); ++i) {
    pc.Out(0x3B4, i);
    pc.Out(0x3B5, (*table)[i]);
  }
  pc.Out(0x3B8, on);
  return 0;
}

void ClearPages(Display& d) {
  d.pc.StoreString(kPage1, 0, 0, kPageBytes);
  d.pc.StoreString(kPage0, 0, 0, kPageBytes);
  d.NoteLinesWritten(0, kLines);
}

void OpaqueRows(Display& d, int top, int col, bool highlight, std::span<const uint8_t> rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    WriteAt(d, top + int(i), col, highlight ? uint8_t(~rows[i]) : rows[i]);
}

void MergeRows(Display& d, int top, int col, bool highlight, std::span<const uint8_t> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t offset;
    if (rows[i] == 0 || !CellOffset(d, top + int(i), col, offset)) continue;
    const uint8_t b = ReadByte(d, offset);
    WriteByte(d, offset, highlight ? uint8_t(b & ~rows[i]) : uint8_t(b ^ rows[i]));
  }
}

void OrRows(Display& d, int top, int col, std::span<const uint8_t> rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t offset;
    if (rows[i] == 0 || !CellOffset(d, top + int(i), col, offset)) continue;
    WriteByte(d, offset, uint8_t(ReadByte(d, offset) | rows[i]));
  }
}

void FillBytes(Display& d, int top, int lines, int col0, int col1, uint8_t value) {
  col0 = std::max(col0, 0);
  col1 = std::min(col1, kColumns - 1);
  if (col0 > col1) return;
  // One REP STOSB a line.
  for (int y = top; y < top + lines; ++y) {
    uint16_t offset;
    if (!CellOffset(d, y, col0, offset)) continue;
    d.pc.StoreString(kPage1, offset, value, uint16_t(col1 - col0 + 1));
    d.NoteLineWritten(y);
  }
}

}  // namespace herc

void HerculesDisplay::EnterGraphicsMode() {
  rowSegment = herc::kPage1;
  for (int y = 0; y < herc::kLines; ++y) rowTable[size_t(y)] = herc::LineOffset(y);
  for (size_t x = 0; x < pixelByte.size(); ++x) {
    pixelByte[x] = uint8_t(x >> 3);
    pixelBit[x] = uint8_t(x & 7);
  }
  FillWindowRowTable();
  herc::SetHerculesMode(pc, 1);
  ForgetShown();
  herc::ClearPages(*this);
}

void HerculesDisplay::LeaveGraphicsMode() {
  herc::SetHerculesMode(pc, 2);
  ForgetShown();
}

void HerculesDisplay::ClearScreen(uint8_t) { herc::ClearPages(*this); }

// Copies page 1 to page 0 (save) or back.
void HerculesDisplay::CopyPage(bool save) {
  const uint16_t from = save ? herc::kPage1 : herc::kPage0, to = save ? herc::kPage0 : herc::kPage1;
  pc.MoveString(from, 0, to, 0, herc::kPageBytes);  // one REP MOVSB
  if (!save) NoteLinesWritten(0, herc::kLines);
}

void HerculesDisplay::SaveScreenPage() { CopyPage(true); }
void HerculesDisplay::RestoreScreenPage() { CopyPage(false); }

// The whole page holds any band.
void HerculesDisplay::SaveScreenBand(int16_t, int16_t) { SaveScreenPage(); }
void HerculesDisplay::RestoreScreenBand() { RestoreScreenPage(); }

}  // namespace speller
