// Text in 8x20 cells, key caps and the title bar's text, the same on both
// cards: each glyph goes to the card's own glyph form.
#include "display/display.h"
#include "display/font.h"
#include "display/glyph_class.h"

namespace speller {
namespace {

// Lays text out cell by cell: a leading mark merges into the column left of
// col, and the first column past the right edge ends the text.
template <typename DrawOne>
void LayOut(int16_t col, int columns, const uint8_t* text, DrawOne drawOne) {
  if (text == nullptr) return;
  int cell = col - 1;
  for (const uint8_t* b = text; *b != 0; ++b) {
    if (IsSpacingGlyph(*b)) {
      ++cell;
      if (cell >= columns) return;
    }
    drawOne(int16_t(cell), *b);
  }
}

}  // namespace

void Display::DrawText(int16_t y, int16_t col, int16_t highlight, const uint8_t* text) {
  LayOut(col, profile.textColumns, text, [&](int16_t c, uint8_t b) { DrawGlyph(y, c, highlight, b, false); });
}

void Display::DrawTextBold(int16_t y, int16_t col, int16_t highlight, const uint8_t* text) {
  LayOut(col, profile.textColumns, text, [&](int16_t c, uint8_t b) { DrawGlyph(y, c, highlight, b, true); });
}

void Display::DrawChar(int16_t y, int16_t col, int16_t highlight, uint8_t b) {
  DrawGlyph(y, col, highlight, b, false);
}

void Display::DrawCharBold(int16_t y, int16_t col, int16_t highlight, uint8_t b) {
  DrawGlyph(y, col, highlight, b, true);
}

void Display::DrawKeyCap(int16_t y, int16_t col, int16_t highlight, const uint8_t* text) {
  if (text == nullptr) return;
  int d = col, n = 0;
  for (const uint8_t* b = text; *b != 0; ++b) {
    if (IsSpacingGlyph(*b)) {
      ++d;
      ++n;
    }
    // n counts the byte it stops at too: the frame then reaches one cell on.
    if (d >= profile.textColumns - 1) break;
    DrawCharBold(y, int16_t(d), highlight, *b);
  }
  DrawKeyCapFrame(y, 8 * col, 8 * n, highlight);
}

void Display::DrawTitleText(int16_t col, const uint8_t* text) {
  if (text == nullptr) return;
  BeginTitleBytes();
  // Every byte takes a column of its own: the title does not compose marks.
  for (int i = 0; text[i] != 0; ++i) {
    for (int r = kTitleBandFirst; r < kTitleBandFirst + kTitleBandRows; ++r)
      DrawTitleByte(r - 3, col + i, Emboldened(GlyphRow(font, text[i], r)));
  }
}

void Display::DrawLogoBitmap() {
  BeginTitleBytes();
  for (int line = 0; line < 13; ++line)
    for (int b = 0; b < 10; ++b) DrawTitleByte(line, 1 + b, LogoBitmap[size_t(line * 10 + b)]);
}

}  // namespace speller
