// layoutpicture FONT OUT.png: a picture of the editor's Thai keyboard layout
// for the README, drawn with the editor's own font from the table the
// keyboard input uses. Each key of a US keyboard shows, on the left, its
// ASCII legends (with Shift above) and, on the right, what it types while
// Thai input is on: with Shift above (yellow), without below (white). A mark
// is shown on a dim O ANG (อ), as it joins the letter before it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host/png.h"
#include "text/thai_chars.h"
#include "text/thai_layout.h"

namespace {

constexpr int kGlyphBytes = 20, kFontBytes = 256 * kGlyphBytes;
constexpr int kKey = 48, kGap = 4, kMargin = 12;
constexpr uint32_t kBlack = 0x000000, kKeyFill = 0x0000AA, kKeyEdge = 0xAAAAAA, kLegend = 0x55FFFF,
                   kThai = 0xFFFFFF, kShifted = 0xFFFF55, kBase = 0x5555FF;
constexpr uint8_t kOAng = 0xCD;

// The four rows of letter keys: the characters without and with Shift, and
// how far each row stands in from the left, in eighths of a key.
struct Row {
  std::string_view plain, shifted;
  int indent;
};
constexpr std::array<Row, 4> kRows{{
    {"`1234567890-=", "~!@#$%^&*()_+", 0},
    {"qwertyuiop[]\\", "QWERTYUIOP{}|", 12},
    {"asdfghjkl;'", "ASDFGHJKL:\"", 14},
    {"zxcvbnm,./", "ZXCVBNM<>?", 18},
}};

class Picture {
 public:
  Picture(int width, int height, const std::vector<uint8_t>& font)
      : width_(width), height_(height), rgb_(size_t(width) * size_t(height), kBlack), font_(font) {}
  void Fill(int x, int y, int w, int h, uint32_t colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, colour);
  }
  // The glyph's ink, 8 by 20, over what is there.
  void Glyph(int x, int y, uint8_t b, uint32_t colour) {
    for (int r = 0; r < kGlyphBytes; ++r) {
      const uint8_t row = font_[size_t(b) * kGlyphBytes + size_t(r)];
      for (int i = 0; i < 8; ++i)
        if (row & (0x80 >> i)) Set(x + i, y + r, colour);
    }
  }
  void Text(int x, int y, std::string_view s, uint32_t colour) {
    for (char c : s) {
      Glyph(x, y, uint8_t(c), colour);
      x += 8;
    }
  }
  bool Write(const char* path) const { return speller::WritePng(path, width_, height_, rgb_, 2); }

 private:
  void Set(int x, int y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) rgb_[size_t(y) * size_t(width_) + size_t(x)] = colour;
  }
  int width_, height_;
  std::vector<uint32_t> rgb_;
  const std::vector<uint8_t>& font_;
};

// What the key types in Thai input, as glyphs drawn in one cell (the '&'
// key types two marks).
void ThaiOfKey(Picture& p, int x, int y, char key, uint32_t colour) {
  const speller::LayoutBytes typed = speller::ThaiLayoutBytes(uint8_t(key));
  if (typed.count > 0 && speller::IsNonSpacingMark(typed.bytes[0])) p.Glyph(x, y, kOAng, kBase);
  for (uint8_t i = 0; i < typed.count; ++i) p.Glyph(x, y, typed.bytes[i], colour);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: layoutpicture Kelvaron.FON OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> font((std::istreambuf_iterator<char>(in)), {});
  if (font.size() != size_t(kFontBytes)) {
    std::fprintf(stderr, "layoutpicture: %s is not a font of 256 glyphs of 8x20\n", argv[1]);
    return 1;
  }
  int width = 0;
  for (const Row& row : kRows)
    width = std::max(width, 2 * kMargin + row.indent * kKey / 8 + int(row.plain.size()) * (kKey + kGap) - kGap);
  const int top = kMargin + 2 * 20;
  const int height = top + 4 * (kKey + kGap) + kMargin;
  Picture p(width, height, font);
  p.Text(kMargin, kMargin, "Thai input (F10): Shift + key types the upper Thai, the key alone the lower", kThai);
  for (size_t r = 0; r < kRows.size(); ++r) {
    const Row& row = kRows[r];
    const int y = top + int(r) * (kKey + kGap);
    for (size_t k = 0; k < row.plain.size(); ++k) {
      const int x = kMargin + row.indent * kKey / 8 + int(k) * (kKey + kGap);
      p.Fill(x, y, kKey, kKey, kKeyEdge);
      p.Fill(x + 1, y + 1, kKey - 2, kKey - 2, kKeyFill);
      p.Glyph(x + 4, y + 3, uint8_t(row.shifted[k]), kLegend);
      p.Glyph(x + 4, y + 25, uint8_t(row.plain[k]), kLegend);
      ThaiOfKey(p, x + 28, y + 3, row.shifted[k], kShifted);
      ThaiOfKey(p, x + 28, y + 25, row.plain[k], kThai);
    }
  }
  if (!p.Write(argv[2])) {
    std::fprintf(stderr, "layoutpicture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
