// The editing window: its background, and its rows, each a document line cut
// to the window by cells with its end marker, or the dot of an empty row.
#include <array>
#include <cstdint>

#include "display/drawing.h"
#include "display/fill_pattern.h"
#include "display/glyph_class.h"
#include "display/herc_driver.h"
#include "display/vga_driver.h"
#include "text/line_record.h"

namespace speller {
namespace {

constexpr int kWindowTop = 42, kWindowBottom = 477;

// Top line of a window row, or -1 for a row the window does not have.
int RowTop(const Program& p, int16_t row) {
  if (row < 1 || row > p.profile.windowRows || size_t(row) >= p.display.windowRowTable.size()) return -1;
  return p.display.windowRowTable[size_t(row)];
}

// Rows first..first+count-1 of a glyph.
template <size_t N>
std::array<uint8_t, N> Band(const Program& p, uint8_t b, int first) {
  std::array<uint8_t, N> rows;
  for (size_t i = 0; i < N; ++i) rows[i] = GlyphRow(p.display.font, b, first + int(i));
  return rows;
}

// "<" or "+" from the marker rows of its glyph, opaque on lines 10..16 of the
// marker column; the other lines of that column keep what they had.
void DrawMarker(Program& p, int y, uint8_t marker) {
  vga::OpaqueCell(p, y + kMarkerFirst + 1, p.profile.markerColumn, p.display.settings.textBackground,
                  Band<kMarkerRows>(p, marker, kMarkerFirst));
}

// Hercules: "<" or "+" from the same marker rows, replacing the bytes of lines
// 9..15 of the marker column.
void DrawHercMarker(Program& p, int y, uint8_t marker) {
  herc::OpaqueRows(p, y + kMarkerFirst, p.profile.markerColumn, false, Band<kMarkerRows>(p, marker, kMarkerFirst));
}

constexpr int kHercWindowTop = 42, kHercWindowBottom = 345;
// The soft end, and a flag value the Hercules row also reads as "no marker".
constexpr uint8_t kHercNoMarker = 2 | 8;

void HercWindowBackground(Program& p, int16_t pattern) {
  if (!ValidPattern(pattern)) return;
  // Pixels 0 and 719 lit, 1 and 718 dark, the pattern in between.
  for (int y = kHercWindowTop; y <= kHercWindowBottom; ++y) {
    const uint8_t bits = PatternByte(pattern, y);
    for (int b = 0; b < herc::kColumns; ++b) {
      uint8_t v = bits;
      if (b == 0) v = uint8_t((bits & 0x3F) | 0x80);
      if (b == herc::kColumns - 1) v = uint8_t((bits & 0xFC) | 0x01);
      herc::WriteAt(p, y, b, v);
    }
  }
}

// Hercules rows: a mark before the first cell goes into the column left of
// it, marks are ORed in, and the markers sit one line higher than on VGA.
void HercDocumentLine(Program& p, const LineRecord* line, int y, const uint8_t* text, size_t size, size_t at) {
  auto byte = [&]() -> uint8_t { return at < size ? text[at] : 0; };
  const int first = p.profile.firstTextColumn;       // 6
  const int past = first + p.profile.windowColumns;  // 83
  int j = first - 1;
  for (;; ++at) {
    const uint8_t b = byte();
    if (b == 0) break;
    if (IsSpacingGlyph(b)) {
      if (++j == past) {
        DrawHercMarker(p, y, '+');
        return;
      }
      herc::OpaqueRows(p, y, j, false, Band<kGlyphRows>(p, b, 0));
    } else if (IsBelowMark(b)) {
      herc::OrRows(p, y + kBelowBandFirst, j, Band<kBelowBandRows>(p, b, kBelowBandFirst));
    } else {
      herc::OrRows(p, y + kAboveBandFirst, j, Band<kAboveBandRows>(p, b, kAboveBandFirst));
    }
  }
  herc::FillBytes(p, y, kGlyphRows, j + 1, p.profile.markerColumn, 0);
  if (!(line->flags & kHercNoMarker)) DrawHercMarker(p, y, '<');
}

}  // namespace

void FillWindowRowTable(Program& p) {
  for (int k = 1; k < int(p.display.windowRowTable.size()); ++k)
    p.display.windowRowTable[size_t(k)] = int16_t(44 + 20 * (k - 1));
}

void DrawWindowBackground(Program& p, int16_t pattern) {
  if (!p.vga()) return HercWindowBackground(p, pattern);
  if (!ValidPattern(pattern)) return;
  DrawingSettings& s = p.display.settings;
  // Pixel 0 ink and pixel 1 background at the left, pixel 638 background and
  // 639 ink at the right, the pattern in between.
  vga::LatchColour(p, s.textBackground);
  vga::SetColour(p, s.textColour);
  for (int y = kWindowTop; y <= kWindowBottom; ++y) {
    const uint8_t bits = PatternByte(pattern, y);
    for (int b = 0; b < vga::kColumns; ++b) {
      uint8_t mask = bits;
      if (b == 0) mask = uint8_t((bits & 0x3F) | 0x80);
      if (b == vga::kColumns - 1) mask = uint8_t((bits & 0xFC) | 0x01);
      uint16_t offset;
      if (!vga::CellOffset(p, y, b, offset)) continue;
      vga::SetMask(p, mask);
      vga::WriteByte(p, offset, 0xFF);
    }
  }
  // Black dots at pixels 2 and 638 on the odd lines.
  const uint8_t keep = s.textColour;
  s.textColour = 0;
  DrawVLine(p, kWindowTop, 2, 437, 2);
  DrawVLine(p, kWindowTop, 638, 437, 2);
  SetTextColour(p, keep);
}

void DrawDocumentLine(Program& p, const LineRecord* line, int16_t row) {
  const int y = RowTop(p, row);
  if (y < 0 || line == nullptr) return;
  const DrawingSettings& s = p.display.settings;
  // The block is zero-filled to its end; a scan never reads past it even if
  // the terminator were missing.
  const uint8_t* text = line->text.get();
  const size_t size = text == nullptr ? 0 : line->capacity ? line->capacity : SIZE_MAX;
  size_t at = 0;
  auto byte = [&]() -> uint8_t { return at < size ? text[at] : 0; };

  // Skip the cells left of the window: a cell is a byte with the marks after it.
  for (int i = 1; i < p.editor.leftColumn && byte() != 0; ++i) {
    ++at;
    while (byte() != 0 && !IsSpacingGlyph(byte())) ++at;
  }

  if (!p.vga()) return HercDocumentLine(p, line, y, text, size, at);

  const int first = p.profile.firstTextColumn;     // 2: the window's first cell
  const int past = first + p.profile.windowColumns;  // 77: one past the last cell
  int j = first - 1;  // no cell drawn yet: marks are not drawn here
  for (;; ++at) {
    const uint8_t b = byte();
    if (b == 0) break;
    if (IsSpacingGlyph(b)) {
      if (++j == past) {
        DrawMarker(p, y, '+');  // the text goes on past the window
        return;
      }
      vga::OpaqueCell(p, y, j, s.textBackground, Band<kGlyphRows>(p, b, 0));
    } else if (j >= first) {
      if (IsBelowMark(b))
        vga::MergeRows(p, y + kBelowBandFirst, j, Band<kBelowBandRows>(p, b, kBelowBandFirst));
      else
        vga::MergeRows(p, y + kAboveBandFirst, j, Band<kAboveBandRows>(p, b, kAboveBandFirst));
    }
  }
  // The rest of the row in the background, then the hard end's marker.
  vga::ClearBytes(p, y, kGlyphRows, j + 1, p.profile.markerColumn, s.textBackground);
  if (!(line->flags & kSoftEnd)) DrawMarker(p, y, '<');
}

void DrawEmptyRow(Program& p, int16_t row) {
  const int y = RowTop(p, row);
  if (y < 0) return;
  const int marker = p.profile.markerColumn;
  if (!p.vga()) {
    // Dark columns 6..83 with the two middle pixels of 0x18 as the dot.
    herc::FillBytes(p, y, kGlyphRows, p.profile.firstTextColumn, marker, 0);
    herc::WriteAt(p, y + 14, marker, 0x18);
    herc::WriteAt(p, y + 15, marker, 0x18);
    return;
  }
  vga::ClearBytes(p, y, kGlyphRows, p.profile.firstTextColumn, marker, p.display.settings.textBackground);
  // The dot: latches from the cleared byte left of the marker column.
  uint16_t source;
  if (!vga::CellOffset(p, y + kGlyphRows - 1, marker - 1, source)) return;
  vga::ReadByte(p, source);
  for (int r = 14; r <= 15; ++r) {
    uint16_t offset;
    if (!vga::CellOffset(p, y + r, marker, offset)) continue;
    vga::SetMask(p, GlyphRow(p.display.font, '.', r));
    vga::WriteByte(p, offset, 0xFF);
  }
}

}  // namespace speller
