// How the renderer treats each byte: spacing bytes open a cell, marks merge
// into the cell before them, above marks from the top band of the glyph and
// below marks from the bottom band.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "display/display_state.h"

namespace speller {

inline bool IsSpacingGlyph(uint8_t b) {
  return !(b == 0xD1 || (b >= 0xD4 && b <= 0xDB) || (b >= 0xE7 && b <= 0xED));
}
inline bool IsBelowMark(uint8_t b) { return b >= 0xD8 && b <= 0xDA; }
inline bool IsAboveMark(uint8_t b) { return !IsSpacingGlyph(b) && !IsBelowMark(b); }

// Rows of a glyph each operation takes (first row, count).
inline constexpr int kAboveBandFirst = 0, kAboveBandRows = 7;
inline constexpr int kBelowBandFirst = 17, kBelowBandRows = 3;
inline constexpr int kTitleBandFirst = 7, kTitleBandRows = 11;
inline constexpr int kMarkerFirst = 9, kMarkerRows = 7;
inline constexpr int kGlyphRows = 20;

inline uint8_t GlyphRow(const GlyphFont& font, uint8_t c, int r) { return font[std::size_t(c) * 20 + std::size_t(r)]; }
// Every ink pixel also inks the one to its right; bit 0 does not spill over.
inline uint8_t Emboldened(uint8_t row) { return uint8_t(row | (row >> 1)); }

// The 20 rows of a glyph, emboldened or not.
inline std::array<uint8_t, kGlyphRows> GlyphRows(const GlyphFont& font, uint8_t c, bool bold) {
  std::array<uint8_t, kGlyphRows> rows;
  for (int r = 0; r < kGlyphRows; ++r) rows[std::size_t(r)] = bold ? Emboldened(GlyphRow(font, c, r)) : GlyphRow(font, c, r);
  return rows;
}

// Rows first..first+N-1 of a glyph: the band one operation takes.
template <std::size_t N>
std::array<uint8_t, N> Band(const GlyphFont& font, uint8_t c, int first) {
  std::array<uint8_t, N> rows;
  for (std::size_t i = 0; i < N; ++i) rows[i] = GlyphRow(font, c, first + int(i));
  return rows;
}

}  // namespace speller
