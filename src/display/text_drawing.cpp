// Text in 8x20 cells: a spacing byte opens a cell and is drawn opaque, a mark
// is merged into the cell before it. Also the text colour and the screen
// clear, which the cells rely on.
#include <array>

#include "display/drawing.h"
#include "display/glyph_class.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"

namespace speller {
namespace {

using GlyphRows = std::array<uint8_t, kGlyphRows>;

GlyphRows Glyph(const Program& p, uint8_t b, bool bold) {
  GlyphRows rows;
  for (int r = 0; r < kGlyphRows; ++r) {
    uint8_t row = GlyphRow(p.display.font, b, r);
    rows[size_t(r)] = bold ? Emboldened(row) : row;
  }
  return rows;
}

uint8_t Background(const Program& p, int16_t highlight) {
  return highlight ? p.display.settings.highlightBackground : p.display.settings.textBackground;
}

void DrawGlyph(Program& p, int16_t y, int16_t col, int16_t highlight, uint8_t b, bool bold) {
  GlyphRows rows = Glyph(p, b, bold);
  if (!p.vga()) {
    // Any flag but 0 is highlight: dark ink on a lit cell.
    if (IsSpacingGlyph(b))
      herc::OpaqueRows(p, y, col, highlight != 0, rows);
    else
      herc::MergeRows(p, y, col, highlight != 0, rows);
    return;
  }
  if (IsSpacingGlyph(b))
    vga::OpaqueCell(p, y, col, Background(p, highlight), rows);
  else
    vga::MergeRows(p, y, col, rows);
}

void LayOut(Program& p, int16_t y, int16_t col, int16_t highlight, const uint8_t* text, bool bold) {
  if (text == nullptr) return;
  int cell = col - 1;  // a leading mark merges into the column left of col
  const int columns = p.vga() ? vga::kColumns : herc::kColumns;
  for (const uint8_t* b = text; *b != 0; ++b) {
    if (IsSpacingGlyph(*b)) {
      ++cell;
      if (cell >= columns) return;  // the first column past the right edge
    }
    DrawGlyph(p, y, int16_t(cell), highlight, *b, bold);
  }
}

}  // namespace

void SetTextColour(Program& p, uint8_t colour) {
  if (p.vga()) vga::SetColour(p, colour);  // the Hercules build has no colours
  p.display.settings.textColour = colour;
}

void ClearScreen(Program& p, uint8_t colour) {
  if (!p.vga()) return herc::ClearScreen(p);  // both pages dark
  // The whole visible screen, whatever RowTable points at; set/reset stays at
  // the colour.
  vga::SetMask(p, 0xFF);
  vga::SetColour(p, colour);
  for (uint16_t offset = 0; offset < vga::kScreenBytes; ++offset) vga::WriteByte(p, offset, 0xFF);
}

void DrawText(Program& p, int16_t y, int16_t col, int16_t highlight, const uint8_t* text) {
  LayOut(p, y, col, highlight, text, false);
}

void DrawTextBold(Program& p, int16_t y, int16_t col, int16_t highlight, const uint8_t* text) {
  LayOut(p, y, col, highlight, text, true);
}

void DrawChar(Program& p, int16_t y, int16_t col, int16_t highlight, uint8_t b) {
  DrawGlyph(p, y, col, highlight, b, false);
}

void DrawCharBold(Program& p, int16_t y, int16_t col, int16_t highlight, uint8_t b) {
  DrawGlyph(p, y, col, highlight, b, true);
}

void DrawKeyCap(Program& p, int16_t y, int16_t col, int16_t highlight, const uint8_t* text) {
  if (text == nullptr) return;
  int d = col, n = 0;
  for (const uint8_t* b = text; *b != 0; ++b) {
    if (IsSpacingGlyph(*b)) {
      ++d;
      ++n;
    }
    // n counts the byte it stops at too: the frame then reaches one cell on.
    if (d >= (p.vga() ? 79 : 89)) break;
    DrawCharBold(p, y, int16_t(d), highlight, *b);
  }
  // A rounded frame, two pixels at the sides and one at top and bottom.
  const int x0 = 8 * col, m = 8 * n;
  if (!p.vga()) {
    // One line higher and narrower; the flag is the frame's line pattern
    // (0 lit, 1 dark), so a reversed cap has a dark frame on its lit ground.
    const int16_t pattern = highlight ? 1 : 0;
    auto h = [&](int dy, int x, int len) { DrawHLine(p, int16_t(y + dy), int16_t(x), int16_t(len), pattern); };
    auto v = [&](int x) { DrawVLine(p, int16_t(y + 5), int16_t(x), 13, pattern); };
    h(3, x0 + 2, m + 13);
    h(19, x0 + 2, m + 13);
    h(4, x0 + 1, 2);
    h(4, x0 + m + 14, 2);
    h(18, x0 + 1, 2);
    h(18, x0 + m + 14, 2);
    v(x0);
    v(x0 + 1);
    v(x0 + m + 15);
    v(x0 + m + 16);
    return;
  }
  auto h = [&](int dy, int x, int len) { DrawHLine(p, int16_t(y + dy), int16_t(x), int16_t(len), 0); };
  auto v = [&](int x) { DrawVLine(p, int16_t(y + 4), int16_t(x), 15, 0); };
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

}  // namespace speller
