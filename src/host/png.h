// Writing pictures of the screen as PNG files (snapshots, test output).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace speller {

// Writes width x height pixels, each 0xRRGGBB, row by row, as an 8-bit RGB
// PNG. Each pixel is repeated scale x scale times. Returns false (and writes
// nothing usable) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const uint32_t> rgb,
              int scale = 1);

// The shown picture of the machine's active adapter (VGA in graphics mode,
// else Hercules), as 0xRRGGBB pixels with its width and height.
struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};

class Machine;
// VGA in mode 12h shows its planes through the standard palette; a Hercules
// card in graphics mode shows lit pixels white (0xFFFFFF) on black. In a text
// mode the screen is black, 720x348 when the BIOS is in mode 7 (the Hercules
// build's text mode), else 640x480.
ScreenPicture ShownPicture(Machine& machine);

}  // namespace speller
