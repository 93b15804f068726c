// Key presses of a web page as BIOS keystrokes of a US PC keyboard. The page
// names each key by KeyboardEvent.code, the place of the key whatever layout
// the visitor's system has, so the program's own Thai layout works on any
// keyboard, as it does in the window.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/pc_keyboard.h"
#include "platform/keyboard.h"

namespace speller {

// The PC key at the place a KeyboardEvent.code names ("KeyA", "Digit1",
// "Numpad7", "ArrowLeft", "F5", ...); nullopt for keys a PC of the time did
// not have (the Windows key, media keys, the 102nd key) and for the
// modifiers themselves.
std::optional<PcKey> PcKeyOfCode(std::string_view code);

// The bits of the modifier word the page hands over with a key.
enum WebModifier : uint32_t {
  kWebShift = 1, kWebCtrl = 2, kWebAlt = 4, kWebCapsLock = 8, kWebNumLock = 16,
};

// The keystroke for a key going down with the page's modifier bits; nullopt
// when the BIOS stores nothing for it.
std::optional<KeyStroke> TranslateWebKey(std::string_view code, uint32_t modifiers);

}  // namespace speller
