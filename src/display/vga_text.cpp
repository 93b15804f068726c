// VGA text: opaque cells through the latches, marks merged in textColour,
// key-cap frames and the title bar's bytes; the text colour and the clear.
#include <array>

#include "display/glyph_class.h"
#include "display/vga_display.h"
#include "display/vga_driver.h"

namespace speller {

void VgaDisplay::SetTextColour(uint8_t colour) {
  vga::SetColour(*this, colour);
  settings.textColour = colour;
}

void VgaDisplay::ClearScreen(uint8_t colour) {
  // The whole visible screen, whatever RowTable points at; set/reset stays at
  // the colour.
  vga::SetMask(*this, 0xFF);
  vga::SetColour(*this, colour);
  vga::StoreBytes(*this, 0, 0xFF, vga::kScreenBytes);
}

void VgaDisplay::DrawGlyph(int16_t y, int16_t col, int16_t highlight, uint8_t b, bool bold) {
  const std::array<uint8_t, kGlyphRows> rows = GlyphRows(font, b, bold);
  if (IsSpacingGlyph(b))
    vga::OpaqueCell(*this, y, col, highlight ? settings.highlightBackground : settings.textBackground, rows);
  else
    vga::MergeRows(*this, y, col, rows);
}

void VgaDisplay::DrawKeyCapFrame(int16_t y, int x0, int m, int16_t) {
  // A rounded frame, two pixels at the sides and one at top and bottom.
  auto h = [&](int dy, int x, int len) { DrawHLine(int16_t(y + dy), int16_t(x), int16_t(len), 0); };
  auto v = [&](int x) { DrawVLine(int16_t(y + 4), int16_t(x), 15, 0); };
  h(2, x0 + 4, m + 9);
  h(20, x0 + 4, m + 9);
  h(3, x0 + 3, 2);
  h(3, x0 + m + 12, 2);
  h(19, x0 + 3, 2);
  h(19, x0 + m + 12, 2);
  v(x0 + 2);
  v(x0 + 3);
  v(x0 + m + 13);
  v(x0 + m + 14);
}

// The latches come from byte 0 of line 0, which the title bar keeps black,
// so each byte is one write whatever lay there before.
void VgaDisplay::BeginTitleBytes() {
  uint16_t corner;
  if (vga::CellOffset(*this, 0, 0, corner)) vga::ReadByte(*this, corner);
  vga::SetColour(*this, settings.textColour);
}

void VgaDisplay::DrawTitleByte(int y, int col, uint8_t ink) {
  uint16_t offset;
  if (!vga::CellOffset(*this, y, col, offset)) return;
  vga::SetMask(*this, ink);
  vga::WriteByte(*this, offset, 0xFF);
}

}  // namespace speller
