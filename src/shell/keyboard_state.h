// Keyboard input state: the key queue, the globals of the key reader and the
// cursor blink, and the two dispatch tables.
#pragma once
#include <array>
#include <cstdint>

namespace speller {

struct Program;

struct KeyQueue {
  static constexpr uint16_t kSize = 500;
  std::array<uint8_t, kSize> bytes{};
  uint16_t write = 0;
  uint16_t read = 0;
};

// A command bound to a key; nullptr does nothing.
using Command = void (*)(Program&);

// The two dispatch tables: control bytes 0..31 and the scan codes of extended
// keys. They start with the editing and movement commands (DefaultControlKeys,
// DefaultExtendedKeys in key_dispatch.cpp); the shell puts in its own at
// start-up with RegisterCommands (key_dispatch.h): quit prompt (0x2D, 0x3D),
// help (0x3B), save (0x3C), store word (0x3E), spell check (0x3F), Kaset
// conversion (0x43), input language (0x44), insert mode (0x52, Ctrl-V).
struct CommandTable {
  std::array<Command, 32> control{};
  std::array<Command, 256> extended{};
  // The status row's line and column, shown after every key.
  Command showLineAndColumn = nullptr;
};

CommandTable DefaultCommandTable();

struct KeyboardState {
  KeyQueue queue;
  uint16_t keyPeekService = 0x01;
  uint16_t keyReadService = 0x00;
  uint8_t thaiInput = 0;
  uint16_t cursorVisible = 0;
  uint32_t blinkDeadline = 0;
  uint16_t cursorTop = 16;    // first line of the cursor bar in its row
  uint16_t cursorHeight = 2;  // lines of the bar
  CommandTable commands = DefaultCommandTable();
};

}  // namespace speller
