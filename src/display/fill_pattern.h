// The four fill patterns: one byte for the odd lines and one for the even
// lines; pixel x of line y takes bit 7 - (x mod 8) of its line's byte.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace speller {

struct FillPattern {
  uint8_t odd, even;
};

inline constexpr std::array<FillPattern, 4> kFillPatterns{{
    {0x00, 0x00},  // 0: all 0 bits
    {0xFF, 0xFF},  // 1: all 1 bits
    {0xAA, 0x55},  // 2: checkerboard
    {0x88, 0x22},  // 3: sparse dots, one pixel in four
}};

inline bool ValidPattern(int pattern) { return pattern >= 0 && pattern < 4; }
// Callers check ValidPattern first.
inline uint8_t PatternByte(int pattern, int y) {
  const FillPattern& f = kFillPatterns[std::size_t(pattern)];
  return (y & 1) ? f.odd : f.even;
}
// Lines exchange patterns 0 and 1: 0 is solid, 1 draws nothing.
inline int LinePattern(int pattern) { return pattern == 0 ? 1 : pattern == 1 ? 0 : pattern; }

}  // namespace speller
