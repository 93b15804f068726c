// The copy of the line last deleted with Ctrl-Y, kept for Ctrl-U across
// documents.
#pragma once
#include <cstdint>
#include <memory>

namespace speller {

struct SavedLine {
  std::unique_ptr<uint8_t[]> block;
  uint16_t length = 0;  // 0: no copy
  uint8_t flags = 0;
};

}  // namespace speller
