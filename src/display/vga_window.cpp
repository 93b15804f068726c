// The VGA editing window: its background, and its rows, each a document line
// cut to the window by cells with its end marker, or the dot of an empty row.
#include <array>
#include <cstdint>

#include "display/fill_pattern.h"
#include "display/glyph_class.h"
#include "display/vga_display.h"
#include "display/vga_driver.h"
#include "text/line_record.h"

namespace speller {
namespace {

constexpr int kWindowTop = 42, kWindowBottom = 477;


}  // namespace

void VgaDisplay::DrawWindowBackground(int16_t pattern) {
  if (!ValidPattern(pattern)) return;
  DrawingSettings& s = settings;
  // Pixel 0 ink and pixel 1 background at the left, pixel 638 background and
  // 639 ink at the right, the pattern in between.
  vga::LatchColour(*this, s.textBackground);
  vga::SetColour(*this, s.textColour);
  for (int y = kWindowTop; y <= kWindowBottom; ++y) {
    const uint8_t bits = PatternByte(pattern, y);
    const int last = vga::kColumns - 1;
    vga::SetMask(*this, uint8_t((bits & 0x3F) | 0x80));
    vga::StoreLine(*this, y, 0, 0, 0xFF);
    vga::SetMask(*this, bits);
    vga::StoreLine(*this, y, 1, last - 1, 0xFF);
    vga::SetMask(*this, uint8_t((bits & 0xFC) | 0x01));
    vga::StoreLine(*this, y, last, last, 0xFF);
  }
  // Black dots at pixels 2 and 638 on the odd lines.
  const uint8_t keep = s.textColour;
  s.textColour = 0;
  DrawVLine(kWindowTop, 2, 437, 2);
  DrawVLine(kWindowTop, 638, 437, 2);
  SetTextColour(keep);
}

// "<" or "+" from the marker rows of its glyph, opaque on lines 10..16 of the
// marker column; the other lines of that column keep what they had.
void VgaDisplay::DrawMarker(int y, uint8_t marker) {
  vga::OpaqueCell(*this, y + kMarkerFirst + 1, profile.markerColumn, settings.textBackground,
                  Band<kMarkerRows>(font, marker, kMarkerFirst));
}

void VgaDisplay::DrawRowCells(const LineRecord* line, int y, const uint8_t* text, size_t size, size_t at) {
  auto byte = [&]() -> uint8_t { return at < size ? text[at] : 0; };
  const int first = profile.firstTextColumn;       // 2: the window's first cell
  const int past = first + profile.windowColumns;  // 77: one past the last cell
  int j = first - 1;  // no cell drawn yet: marks are not drawn here
  for (;; ++at) {
    const uint8_t b = byte();
    if (b == 0) break;
    if (IsSpacingGlyph(b)) {
      if (++j == past) {
        DrawMarker(y, '+');  // the text goes on past the window
        return;
      }
      vga::OpaqueCell(*this, y, j, settings.textBackground, Band<kGlyphRows>(font, b, 0));
    } else if (j >= first) {
      if (IsBelowMark(b))
        vga::MergeRows(*this, y + kBelowBandFirst, j, Band<kBelowBandRows>(font, b, kBelowBandFirst));
      else
        vga::MergeRows(*this, y + kAboveBandFirst, j, Band<kAboveBandRows>(font, b, kAboveBandFirst));
    }
  }
  // The rest of the row in the background, then the hard end's marker.
  vga::ClearBytes(*this, y, kGlyphRows, j + 1, profile.markerColumn, settings.textBackground);
  if (!(line->flags & kSoftEnd)) DrawMarker(y, '<');
}

// Only the lower four bits of a colour reach the card.
uint16_t VgaDisplay::DrawnColours() const {
  return uint16_t((settings.textColour & 0x0F) | (settings.textBackground & 0x0F) << 4);
}

bool VgaDisplay::RowsAtScreen(int top, int lines) const {
  if (rowSegment != 0xA000 || top < 0 || top + lines > vga::kLines) return false;
  for (int y = top; y < top + lines; ++y)
    if (rowTable[size_t(y)] != vga::kBytesPerLine * y) return false;
  return true;
}

void VgaDisplay::DrawEmptyRowCells(int16_t row) {
  const int y = RowTop(row);
  if (y < 0) return;
  const int marker = profile.markerColumn;
  vga::ClearBytes(*this, y, kGlyphRows, profile.firstTextColumn, marker, settings.textBackground);
  // The dot: latches from the cleared byte left of the marker column.
  uint16_t source;
  if (!vga::CellOffset(*this, y + kGlyphRows - 1, marker - 1, source)) return;
  vga::ReadByte(*this, source);
  for (int r = 14; r <= 15; ++r) {
    uint16_t offset;
    if (!vga::CellOffset(*this, y + r, marker, offset)) continue;
    vga::SetMask(*this, GlyphRow(font, '.', r));
    vga::WriteByte(*this, offset, 0xFF);
  }
}

}  // namespace speller
