// The pictures the program carries itself: the big digits of the progress
// counter, the two arrows and the title-bar logo.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "display/font.h"

namespace speller {

namespace {

// The digit table is written with 1 = ink, as it is read; the drawing takes
// the stored rows complemented (a stored 0 bit is ink).
constexpr std::array<uint16_t, 18> Complemented(std::array<uint16_t, 18> rows) {
  // The ~ works on a promoted int, so the cast brings the result back to 16 bits: 0x0FF0 becomes
  // 0xF00F.
  for (auto& r : rows) r = static_cast<uint16_t>(~r);
  return rows;
}

// Packs a picture drawn with '#' (ink) and '.' into bytes, bit 7 leftmost.
template <size_t W, size_t H>
constexpr std::array<uint8_t, W / 8 * H> Packed(const std::array<std::string_view, H>& art) {
  // W must be a multiple of 8: otherwise W / 8 drops the remainder and a row's last pixels would
  // land in the next row's first byte. For 80 by 13 this gives 10 bytes a row, 130 in all.
  std::array<uint8_t, W / 8 * H> out{};
  // A string shorter than W leaves blank pixels at the right, a longer one is cut at W. The logo's
  // top row begins with two dots and six '#', so x 2 to 7 set bits 0x20 down to 0x01 and the first
  // byte is 0x3F.
  for (size_t y = 0; y < H; ++y)
    for (size_t x = 0; x < W && x < art[y].size(); ++x)
      if (art[y][x] == '#') out[y * (W / 8) + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return out;
}

// One string is one pixel row, top first; the 13 must agree with the height given to Packed below,
// or the call does not compile.
constexpr std::array<std::string_view, 13> kLogoArt = {
    "..############################################################################..",
    ".#.............##.............................................................#.",
    "#.............###..............................................................#",
    "#............###.......####...#####...######..##......##......######..#####....#",
    "#...........###.......##..##..##..##..##......##......##......##......##..##...#",
    "#..........###........##......##..##..##......##......##......##......##..##...#",
    "#...##....###..........###....#####...#####...##......##......#####...#####....#",
    "#...###..###.............##...##......##......##......##......##......##.##....#",
    "#....######...............##..##......##......##......##......##......##..##...#",
    "#.....####............##..##..##......##......##......##......##......##..##...#",
    "#......##..............####...##......######..######..######..######..##..##...#",
    ".#............................................................................#.",
    "..############################################################################..",
};

}  // namespace

// DrawBigDigit indexes this by the digit itself, so the order 0 to 9 is fixed. It sends a row's
// high byte to the left text column and the low byte to the next one. The top row of 0 is stored
// as 0xF00F: eight ink pixels in the middle, four background pixels on each side.
const std::array<std::array<uint16_t, 18>, 10> DigitBitmaps = {
    Complemented({0x0FF0, 0x3FFC, 0x7C3E, 0x781E, 0x781E, 0x783E, 0x787E, 0x78FE, 0x79DE,
                  0x7B9E, 0x7F1E, 0x7E1E, 0x7C1E, 0x781E, 0x781E, 0x7C3E, 0x3FFC, 0x0FF0}),
    Complemented({0x03C0, 0x07C0, 0x0FC0, 0x1FC0, 0x03C0, 0x03C0, 0x03C0, 0x03C0, 0x03C0,
                  0x03C0, 0x03C0, 0x03C0, 0x03C0, 0x03C0, 0x03C0, 0x03C0, 0x1FF8, 0x1FF8}),
    Complemented({0x0FF0, 0x3FFC, 0x7C3E, 0x781E, 0x781E, 0x001E, 0x001E, 0x003E, 0x007C,
                  0x00F8, 0x01F0, 0x03E0, 0x07C0, 0x0F80, 0x1F00, 0x3E0E, 0x7FFE, 0x7FFE}),
    Complemented({0x0FF0, 0x3FFC, 0x7C3E, 0x781E, 0x781E, 0x001E, 0x001E, 0x003C, 0x07F8,
                  0x07F8, 0x003C, 0x001E, 0x001E, 0x781E, 0x781E, 0x7C3E, 0x3FFC, 0x0FF0}),
    Complemented({0x0078, 0x00F8, 0x01F8, 0x03F8, 0x07F8, 0x0F78, 0x1E78, 0x3C78, 0x7878,
                  0xF078, 0xF078, 0xFFFE, 0xFFFE, 0x0078, 0x0078, 0x0078, 0x00FC, 0x00FC}),
    Complemented({0x7FFC, 0x7FFC, 0x7800, 0x7800, 0x7800, 0x7800, 0x7800, 0x7FF0, 0x7FFC,
                  0x7C3E, 0x781E, 0x001E, 0x001E, 0x001E, 0x781E, 0x7C3E, 0x3FFC, 0x0FF0}),
    Complemented({0x07F8, 0x1FFC, 0x3E3C, 0x7C00, 0x7800, 0x7800, 0x7800, 0x7FF0, 0x7FFC,
                  0x7C3E, 0x781E, 0x781E, 0x781E, 0x781E, 0x781E, 0x7C3E, 0x3FFC, 0x0FF0}),
    Complemented({0x7FFE, 0x7FFE, 0x781E, 0x781E, 0x001E, 0x001E, 0x003C, 0x003C, 0x0078,
                  0x0078, 0x00F0, 0x00F0, 0x01E0, 0x01E0, 0x03C0, 0x03C0, 0x03C0, 0x03C0}),
    Complemented({0x0FF0, 0x3FFC, 0x7C3E, 0x781E, 0x781E, 0x781E, 0x781E, 0x3C3C, 0x1FF8,
                  0x1FF8, 0x3C3C, 0x781E, 0x781E, 0x781E, 0x781E, 0x7C3E, 0x3FFC, 0x0FF0}),
    Complemented({0x0FF0, 0x3FFC, 0x7C3E, 0x781E, 0x781E, 0x781E, 0x781E, 0x781E, 0x7C3E,
                  0x3FFE, 0x0FFE, 0x001E, 0x001E, 0x001E, 0x003E, 0x3C7C, 0x3FF8, 0x1FE0}),
};

// Not complemented, because DrawArrow uses these rows directly as the VGA bit mask and inverts
// them itself for Hercules. Each right row is the left one mirrored: 0xFFF8, ink in the leftmost
// 13 pixels, becomes 0x1FFF, the rightmost 13.
const std::array<std::array<uint16_t, 9>, 2> ArrowBitmaps = {{
    {0x0800, 0x1800, 0x3800, 0x7FF8, 0xFFF8, 0x7FF8, 0x3800, 0x1800, 0x0800},  // left
    {0x0010, 0x0018, 0x001C, 0x1FFE, 0x1FFF, 0x1FFE, 0x001C, 0x0018, 0x0010},  // right
}};

// A check mark and "SPELLER" in a rounded frame.
const std::array<uint8_t, 130> LogoBitmap = Packed<80, 13>(kLogoArt);

}  // namespace speller
