// Key presses of the window as BIOS keystrokes of a US PC keyboard. Keys are
// taken by their position (SDL scancode), so the host's own layout does not
// matter: the program sees what a US keyboard would give.
#pragma once
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_scancode.h>

#include <optional>

#include "host/pc_keyboard.h"
#include "platform/keyboard.h"

namespace speller {

// The keystroke for a key going down with the modifiers (SDL KMOD_* bits:
// Shift, Ctrl, Alt, Caps Lock, Num Lock); nullopt for keys the BIOS stores
// nothing for (a lone Shift, Alt with a grey key, ...).
std::optional<KeyStroke> TranslateSdlKey(SDL_Scancode scancode, uint16_t mod);

// The PC key at the place of an SDL scancode; nullopt for keys a PC of the
// time did not have.
std::optional<PcKey> PcKeyOfSdl(SDL_Scancode scancode);

}  // namespace speller
