// Clipping and masks the line and fill forms of both cards share.
#pragma once
#include <algorithm>
#include <cstdint>

namespace speller {

// Clips the span start..start+length-1 to 0..limit-1; false when nothing is left.
inline bool Clip(int& start, int& length, int limit) {
  if (start < 0) {
    length += start;
    start = 0;
  }
  length = std::min(length, limit - start);
  return length > 0;
}

// Pixels first..last (pixel columns within one byte column) as a bit mask.
inline uint8_t SpanMask(int first, int last) {
  return uint8_t((0xFF >> (first & 7)) & (0xFF << (7 - (last & 7))));
}

}  // namespace speller
