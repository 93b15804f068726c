// Text in 8x20 cells: a spacing byte opens a cell and is drawn opaque, a mark
// is merged into the cell before it. Also the text colour and the screen
// clear, which the cells rely on.
#include <array>

#include "display/drawing.h"
#include "display/glyph_class.h"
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
  if (IsSpacingGlyph(b))
    vga::OpaqueCell(p, y, col, Background(p, highlight), rows);
  else
    vga::MergeRows(p, y, col, rows);
}

void LayOut(Program& p, int16_t y, int16_t col, int16_t highlight, const uint8_t* text, bool bold) {
  if (text == nullptr) return;
  int cell = col - 1;  // a leading mark merges into the column left of col
  for (const uint8_t* b = text; *b != 0; ++b) {
    if (IsSpacingGlyph(*b)) {
      ++cell;
      if (cell >= vga::kColumns) return;  // the first column past the right edge
    }
    DrawGlyph(p, y, int16_t(cell), highlight, *b, bold);
  }
}

}  // namespace

void SetTextColour(Program& p, uint8_t colour) {
  vga::SetColour(p, colour);
  p.display.settings.textColour = colour;
}

void ClearScreen(Program& p, uint8_t colour) {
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
    if (d >= 79) break;
    DrawCharBold(p, y, int16_t(d), highlight, *b);
  }
  // A rounded frame, two pixels at the sides and one at top and bottom.
  const int x0 = 8 * col, m = 8 * n;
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
