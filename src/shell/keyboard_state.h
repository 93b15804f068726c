// Keyboard input state: the key queue and the globals of the key reader and
// the cursor blink.
#pragma once
#include <array>
#include <cstdint>

namespace speller {

struct KeyQueue {
  static constexpr uint16_t kSize = 500;
  std::array<uint8_t, kSize> bytes{};
  uint16_t write = 0;
  uint16_t read = 0;
};

struct KeyboardState {
  KeyQueue queue;
  uint16_t keyPeekService = 0x01;
  uint16_t keyReadService = 0x00;
  uint8_t thaiInput = 0;
  uint16_t cursorVisible = 0;
  uint32_t blinkDeadline = 0;
  uint16_t cursorTop = 16;    // first line of the cursor bar in its row
  uint16_t cursorHeight = 2;  // lines of the bar
};

}  // namespace speller
