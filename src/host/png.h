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

}  // namespace speller
