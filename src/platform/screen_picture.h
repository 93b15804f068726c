// A picture of the screen as a monitor shows it: 0xRRGGBB pixels, row by row.
#pragma once
#include <cstdint>
#include <vector>

namespace speller {

struct ScreenPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};

}  // namespace speller
