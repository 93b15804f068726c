// What the end-to-end tests look at on the screen: a picture as colour
// numbers (from the card, or from a snapshot PNG read back with libpng), and
// checks of single cells against the glyph the built font gives in the
// expected colours.
#pragma once
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "../display/font_test_util.h"
#include "display/glyph_class.h"
#include "platform/vga_card.h"

namespace speller::test {

// The VGA screen as colour numbers 0..15; 0xFF where a snapshot pixel is no
// colour of the palette.
struct Screen {
  int width = 0, height = 0;
  std::vector<uint8_t> colour;

  bool empty() const { return colour.empty(); }
  uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFF;
    return colour[size_t(y) * size_t(width) + size_t(x)];
  }

  static Screen OfCard(const VgaCard& card) {
    return Screen{VgaCard::kWidth, VgaCard::kHeight, card.Picture()};
  }

  // An 8-bit RGB PNG as the script host writes it; empty when it is not one.
  static Screen OfPng(const std::string& path) {
    Screen s;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return s;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row;
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_read_struct(&png, &info, nullptr);
      return Screen{};
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
      png_destroy_read_struct(&png, &info, nullptr);
      return Screen{};
    }
    s.width = int(png_get_image_width(png, info));
    s.height = int(png_get_image_height(png, info));
    row.resize(size_t(s.width) * 3);
    s.colour.reserve(size_t(s.width) * size_t(s.height));
    for (int y = 0; y < s.height; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (int x = 0; x < s.width; ++x) {
        const uint32_t rgb = uint32_t(row[3 * size_t(x)]) << 16 | uint32_t(row[3 * size_t(x) + 1]) << 8 |
                             row[3 * size_t(x) + 2];
        uint8_t c = 0xFF;
        for (uint8_t i = 0; i < 16; ++i)
          if (VgaCard::kPalette[i] == rgb) c = i;
        s.colour.push_back(c);
      }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return s;
  }
};

inline uint8_t GlyphLine(const GlyphFont& font, uint8_t b, int r) { return font[size_t(b) * 20 + size_t(r)]; }

// Empty when the 8 pixels of text column col on line y are ink where mask
// has a bit and background elsewhere; else where they are not.
inline std::string ByteMismatch(const Screen& s, int y, int col, uint8_t mask, uint8_t ink, uint8_t bg) {
  for (int i = 0; i < 8; ++i) {
    const uint8_t want = (mask & (0x80 >> i)) ? ink : bg;
    const uint8_t got = s.At(8 * col + i, y);
    if (got != want)
      return "pixel " + std::to_string(8 * col + i) + "," + std::to_string(y) + " is " + std::to_string(got) +
             ", not " + std::to_string(want);
  }
  return "";
}

// The cell at (y, col) shows the spacing glyph b opaque: ink on background,
// all 20 lines.
inline std::string CellMismatch(const Screen& s, const GlyphFont& font, int y, int col, uint8_t b, uint8_t ink,
                                uint8_t bg, bool bold = false) {
  for (int r = 0; r < 20; ++r) {
    const uint8_t row = GlyphLine(font, b, r);
    std::string m = ByteMismatch(s, y + r, col, bold ? Emboldened(row) : row, ink, bg);
    if (!m.empty()) return "cell " + std::to_string(col) + " (byte " + std::to_string(b) + "): " + m;
  }
  return "";
}

// A run of spacing bytes drawn from column col, one cell each.
inline std::string TextMismatch(const Screen& s, const GlyphFont& font, int y, int col, const std::string& bytes,
                                uint8_t ink, uint8_t bg, bool bold = false) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string m = CellMismatch(s, font, y, col + int(i), uint8_t(bytes[i]), ink, bg, bold);
    if (!m.empty()) return m;
  }
  return "";
}

// A key cap drawn at column col: its spacing bytes bold from col + 1, in ink
// on bg, under the cap's top line (line 2 of the cells, solid ink).
inline std::string KeyCapMismatch(const Screen& s, const GlyphFont& font, int y, int col, const std::string& bytes,
                                  uint8_t ink, uint8_t bg) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int c = col + 1 + int(i);
    for (int r = 0; r < 20; ++r) {
      const uint8_t mask = r == 2 ? 0xFF : Emboldened(GlyphLine(font, uint8_t(bytes[i]), r));
      std::string m = ByteMismatch(s, y + r, c, mask, ink, bg);
      if (!m.empty()) return "key cap cell " + std::to_string(c) + ": " + m;
    }
  }
  return "";
}

// Title-bar text: byte i at column col + i, glyph rows 7..17 emboldened on
// lines 4..14, ink on black.
inline std::string TitleMismatch(const Screen& s, const GlyphFont& font, int col, const std::string& bytes,
                                 uint8_t ink) {
  for (size_t i = 0; i < bytes.size(); ++i)
    for (int r = 7; r <= 17; ++r) {
      std::string m =
          ByteMismatch(s, r - 3, col + int(i), Emboldened(GlyphLine(font, uint8_t(bytes[i]), r)), ink, 0);
      if (!m.empty()) return "title column " + std::to_string(col + int(i)) + ": " + m;
    }
  return "";
}

// Every pixel of the rectangle has the colour.
inline std::string AreaMismatch(const Screen& s, int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (s.At(x, y) != colour)
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(s.At(x, y)) +
               ", not " + std::to_string(colour);
  return "";
}

// Pixels of lines y0..y1 where a and b differ, outside the cell rectangle
// skip (x0, y0, x1, y1 inclusive; the blinking cursor's cell).
struct Rect {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
inline int DifferentPixels(const Screen& a, const Screen& b, int y0, int y1, Rect skip = {-1, -1, -1, -1}) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!skip.Holds(x, y) && a.At(x, y) != b.At(x, y)) ++n;
  return n;
}

// Window geometry of the VGA editor: row k starts on line 44 + 20 (k - 1);
// cell c of the window (from 1, with leftColumn 1) is text column c + 1.
inline int WindowRowY(int row) { return 44 + 20 * (row - 1); }

// The cursor cell holds the glyph b (or background when b is 0) except that
// the cursor's lines top..top+height-1 may all be inverted (XOR 15) while the
// bar is drawn; no other line differs.
inline std::string CursorCellMismatch(const Screen& s, const GlyphFont& font, int y, int col, uint8_t b,
                                      uint8_t ink, uint8_t bg, int top, int height) {
  bool shown = false, hidden = false;
  for (int r = 0; r < 20; ++r) {
    const uint8_t mask = b ? GlyphLine(font, b, r) : 0;
    std::string plain = ByteMismatch(s, y + r, col, mask, ink, bg);
    if (plain.empty()) {
      if (r >= top && r < top + height) hidden = true;
      continue;
    }
    if (r < top || r >= top + height) return "cursor cell line " + std::to_string(r) + ": " + plain;
    std::string inverted = ByteMismatch(s, y + r, col, mask, uint8_t(ink ^ 15), uint8_t(bg ^ 15));
    if (!inverted.empty()) return "cursor cell line " + std::to_string(r) + ": " + inverted;
    shown = true;
  }
  if (shown && hidden) return "cursor bar drawn on part of its lines only";
  return "";
}

}  // namespace speller::test
