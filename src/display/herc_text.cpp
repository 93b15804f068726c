// Hercules text: cells written opaque or merged, dark ink on a lit cell when
// highlighted; key-cap frames and the title bar's bytes.
#include <array>

#include "display/glyph_class.h"
#include "display/herc_display.h"
#include "display/herc_driver.h"

namespace speller {

void HerculesDisplay::DrawGlyph(int16_t y, int16_t col, int16_t highlight, uint8_t b, bool bold) {
  const std::array<uint8_t, kGlyphRows> rows = GlyphRows(font, b, bold);
  // Any flag but 0 is highlight: dark ink on a lit cell.
  if (IsSpacingGlyph(b))
    herc::OpaqueRows(*this, y, col, highlight != 0, rows);
  else
    herc::MergeRows(*this, y, col, highlight != 0, rows);
}

void HerculesDisplay::DrawKeyCapFrame(int16_t y, int x0, int m, int16_t highlight) {
  // One line higher and narrower than on VGA; the flag is the frame's line
  // pattern (0 lit, 1 dark), so a reversed cap has a dark frame on its lit
  // ground.
  const int16_t pattern = highlight ? 1 : 0;
  auto h = [&](int dy, int x, int len) { DrawHLine(int16_t(y + dy), int16_t(x), int16_t(len), pattern); };
  auto v = [&](int x) { DrawVLine(int16_t(y + 5), int16_t(x), 13, pattern); };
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
}

// Replaces the byte: lit ink, dark rest.
void HerculesDisplay::DrawTitleByte(int y, int col, uint8_t ink) { herc::WriteAt(*this, y, col, ink); }

}  // namespace speller
