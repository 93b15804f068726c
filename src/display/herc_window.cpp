// The Hercules editing window: its background and rows. A mark before the
// first cell goes into the column left of it, marks are ORed in, and the
// markers sit one line higher than on VGA.
#include <array>
#include <cstdint>

#include "display/fill_pattern.h"
#include "display/glyph_class.h"
#include "display/herc_display.h"
#include "display/herc_driver.h"
#include "text/line_record.h"

namespace speller {
namespace {

constexpr int kWindowTop = 42, kWindowBottom = 345;
// The soft end, and a flag value the Hercules row also reads as "no marker".
constexpr uint8_t kNoMarker = 2 | 8;


}  // namespace

void HerculesDisplay::DrawWindowBackground(int16_t pattern) {
  if (!ValidPattern(pattern)) return;
  // Pixels 0 and 719 lit, 1 and 718 dark, the pattern in between.
  for (int y = kWindowTop; y <= kWindowBottom; ++y) {
    const uint8_t bits = PatternByte(pattern, y);
    for (int b = 0; b < herc::kColumns; ++b) {
      uint8_t v = bits;
      if (b == 0) v = uint8_t((bits & 0x3F) | 0x80);
      if (b == herc::kColumns - 1) v = uint8_t((bits & 0xFC) | 0x01);
      herc::WriteAt(*this, y, b, v);
    }
  }
}

// "<" or "+" from the marker rows of its glyph, replacing the bytes of lines
// 9..15 of the marker column.
void HerculesDisplay::DrawMarker(int y, uint8_t marker) {
  herc::OpaqueRows(*this, y + kMarkerFirst, profile.markerColumn, false, Band<kMarkerRows>(font, marker, kMarkerFirst));
}

void HerculesDisplay::DrawRowCells(const LineRecord* line, int y, const uint8_t* text, size_t size, size_t at) {
  auto byte = [&]() -> uint8_t { return at < size ? text[at] : 0; };
  const int first = profile.firstTextColumn;       // 6
  const int past = first + profile.windowColumns;  // 83
  int j = first - 1;
  for (;; ++at) {
    const uint8_t b = byte();
    if (b == 0) break;
    if (IsSpacingGlyph(b)) {
      if (++j == past) {
        DrawMarker(y, '+');
        return;
      }
      herc::OpaqueRows(*this, y, j, false, Band<kGlyphRows>(font, b, 0));
    } else if (IsBelowMark(b)) {
      herc::OrRows(*this, y + kBelowBandFirst, j, Band<kBelowBandRows>(font, b, kBelowBandFirst));
    } else {
      herc::OrRows(*this, y + kAboveBandFirst, j, Band<kAboveBandRows>(font, b, kAboveBandFirst));
    }
  }
  herc::FillBytes(*this, y, kGlyphRows, j + 1, profile.markerColumn, 0);
  if (!(line->flags & kNoMarker)) DrawMarker(y, '<');
}

// The monochrome card draws the same whatever the colour settings say.
uint16_t HerculesDisplay::DrawnColours() const { return 0; }

bool HerculesDisplay::RowsAtScreen(int top, int lines) const {
  if (rowSegment != herc::kPage1 || top < 0 || top + lines > herc::kLines) return false;
  for (int y = top; y < top + lines; ++y)
    if (rowTable[size_t(y)] != herc::LineOffset(y)) return false;
  return true;
}

void HerculesDisplay::DrawEmptyRowCells(int16_t row) {
  const int y = RowTop(row);
  if (y < 0) return;
  const int marker = profile.markerColumn;
  // Dark columns 6..83 with the two middle pixels of 0x18 as the dot.
  herc::FillBytes(*this, y, kGlyphRows, profile.firstTextColumn, marker, 0);
  herc::WriteAt(*this, y + 14, marker, 0x18);
  herc::WriteAt(*this, y + 15, marker, 0x18);
}

}  // namespace speller
