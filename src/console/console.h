// The console every screen shares: the keyboard as the editor reads it (the
// BIOS services, the key queue, the cursor and its blink), the display, and
// the window's redraw that the key loop owes. It sits above the display and
// below the screens, so that the Load File screen, the spell check's dialogs
// and the editor's commands all wait for keys and sound tones the same way.
#pragma once
#include <array>
#include <cstdint>

#include "display/display.h"
#include "platform/pc.h"
#include "text/line_record.h"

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
  bool thaiInput = false;      // typed keys go through the Thai layout
  bool cursorVisible = false;  // the cursor bar is drawn now
  uint32_t blinkDeadline = 0;
  // The cursor bar's lines in its row: a low bar for English, a tall one
  // for Thai.
  uint16_t cursorTop = 16;
  uint16_t cursorHeight = 2;
};

struct Console {
  Console(Pc& pc, Display& display, EditorState& editor) : pc(pc), display(display), editor(editor) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Pc& pc;
  Display& display;
  // The open document: the cursor blinks where it says, and the window is
  // redrawn from it.
  EditorState& editor;
  KeyboardState keys;
  // Rows of the window the idle redraw still owes: bit 0 a key was handled,
  // bit 1 a redraw was cut short by a key. A build whose key loop redraws at
  // every idle moment (BuildProfile::redrawsAtEveryIdle) keeps it at 0.
  uint8_t redrawPending = 0;
  // A request to close has been taken and the run is ending: every screen
  // that waits for keys gives up as its cancel key would (keyboard_input.h).
  bool closing = false;
};

}  // namespace speller
