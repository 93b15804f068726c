// mkicon SIZE OUT.png: the desktop icon, drawn from the title bar's logo:
// its tick inside its rounded frame, white on the title bar's black, on a
// 16x16 grid blown up to SIZE (a multiple of 16) pixels a side.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/font.h"
#include "host/png.h"

namespace {

constexpr int kGrid = 16;
constexpr uint32_t kInk = 0xFFFFFF, kPaper = 0x000000;

bool LogoInk(int x, int y) {
  return (speller::LogoBitmap[size_t(y * 10 + x / 8)] & (0x80 >> (x % 8))) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < kGrid || size % kGrid != 0) {
    std::fprintf(stderr, "usage: mkicon SIZE OUT.png (SIZE a multiple of 16)\n");
    return 2;
  }
  std::vector<bool> grid(kGrid * kGrid, false);
  // The frame: the logo's corners (a diagonal pixel) and sides, squared.
  for (int i = 2; i < kGrid - 2; ++i) {
    grid[size_t(i)] = grid[size_t((kGrid - 1) * kGrid + i)] = true;
    grid[size_t(i * kGrid)] = grid[size_t(i * kGrid + kGrid - 1)] = true;
  }
  for (int c : {1 * kGrid + 1, 1 * kGrid + kGrid - 2, (kGrid - 2) * kGrid + 1, (kGrid - 2) * kGrid + kGrid - 2})
    grid[size_t(c)] = true;
  // The tick: logo columns 3..15, lines 1..10, moved to start at (1, 3).
  for (int y = 1; y <= 10; ++y)
    for (int x = 3; x <= 15; ++x)
      if (LogoInk(x, y)) grid[size_t((y + 2) * kGrid + (x - 2))] = true;

  std::vector<uint32_t> rgb(kGrid * kGrid);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = grid[i] ? kInk : kPaper;
  if (!speller::WritePng(argv[2], kGrid, kGrid, rgb, size / kGrid)) {
    std::fprintf(stderr, "mkicon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
