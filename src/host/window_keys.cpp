// SDL scancodes to the places of the matching US PC keys.
#include "host/window_keys.h"

#include <array>
#include <utility>

#include "host/pc_keyboard.h"

namespace speller {

namespace {

// Keys that type a character, by the character on their lower half.
constexpr std::array<std::pair<SDL_Scancode, char>, 12> kPunctuation{{
    {SDL_SCANCODE_MINUS, '-'}, {SDL_SCANCODE_EQUALS, '='}, {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, ']'}, {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_SEMICOLON, ';'}, {SDL_SCANCODE_APOSTROPHE, '\''}, {SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_COMMA, ','}, {SDL_SCANCODE_PERIOD, '.'}, {SDL_SCANCODE_SLASH, '/'},
    {SDL_SCANCODE_SPACE, ' '},
}};

// The other keys the BIOS knows, with their make codes.
constexpr std::array<std::pair<SDL_Scancode, PcKey>, 32> kOtherKeys{{
    {SDL_SCANCODE_RETURN, {0x1C, false}},   {SDL_SCANCODE_KP_ENTER, {0x1C, true}},
    {SDL_SCANCODE_ESCAPE, {0x01, false}},   {SDL_SCANCODE_BACKSPACE, {0x0E, false}},
    {SDL_SCANCODE_TAB, {0x0F, false}},      {SDL_SCANCODE_KP_DIVIDE, {0x35, true}},
    {SDL_SCANCODE_KP_MULTIPLY, {0x37, false}}, {SDL_SCANCODE_KP_MINUS, {0x4A, false}},
    {SDL_SCANCODE_KP_PLUS, {0x4E, false}},  {SDL_SCANCODE_F11, {0x57, false}},
    {SDL_SCANCODE_F12, {0x58, false}},
    {SDL_SCANCODE_HOME, {0x47, true}},      {SDL_SCANCODE_UP, {0x48, true}},
    {SDL_SCANCODE_PAGEUP, {0x49, true}},    {SDL_SCANCODE_LEFT, {0x4B, true}},
    {SDL_SCANCODE_RIGHT, {0x4D, true}},     {SDL_SCANCODE_END, {0x4F, true}},
    {SDL_SCANCODE_DOWN, {0x50, true}},      {SDL_SCANCODE_PAGEDOWN, {0x51, true}},
    {SDL_SCANCODE_INSERT, {0x52, true}},    {SDL_SCANCODE_DELETE, {0x53, true}},
    {SDL_SCANCODE_KP_7, {0x47, false}},     {SDL_SCANCODE_KP_8, {0x48, false}},
    {SDL_SCANCODE_KP_9, {0x49, false}},     {SDL_SCANCODE_KP_4, {0x4B, false}},
    {SDL_SCANCODE_KP_5, {0x4C, false}},     {SDL_SCANCODE_KP_6, {0x4D, false}},
    {SDL_SCANCODE_KP_1, {0x4F, false}},     {SDL_SCANCODE_KP_2, {0x50, false}},
    {SDL_SCANCODE_KP_3, {0x51, false}},     {SDL_SCANCODE_KP_0, {0x52, false}},
    {SDL_SCANCODE_KP_PERIOD, {0x53, false}},
}};

}  // namespace

std::optional<PcKey> PcKeyOfSdl(SDL_Scancode sc) {
  // SDL numbers the letters in alphabetical order, so the distance from A gives the character: Q
  // is 16 further on, and 'a' + 16 is 'q'.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return PcKey{ScanOfChar(char('a' + (sc - SDL_SCANCODE_A))), false};
  // SDL puts 0 after 9, as on the keyboard's top row, so the range runs from 1 to 0. The 0 needs
  // its own case, since '1' + 9 would be ':'.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
    return PcKey{ScanOfChar(sc == SDL_SCANCODE_0 ? '0' : char('1' + (sc - SDL_SCANCODE_1))), false};
  for (const auto& [code, plain] : kPunctuation)
    if (sc == code) return PcKey{ScanOfChar(plain), false};
  // Both numberings are consecutive up to F10 (0x44); F11 and F12 jump to 0x57 and are found in
  // kOtherKeys.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return PcKey{uint8_t(0x3B + (sc - SDL_SCANCODE_F1)), false};
  // Keys that share a make code differ in the flag: Home is 0x47 with true, keypad 7 is 0x47 with
  // false.
  for (const auto& [code, key] : kOtherKeys)
    if (sc == code) return key;
  // Shift, Ctrl, Alt and the lock keys end here when pressed alone; they count only through the
  // mod word of another key.
  return std::nullopt;
}

// Pump calls this after taking Alt-Enter for itself, and types nothing when the result is nullopt.
// The last step is the same KeyOfPress that TranslateWebKey uses, so window and web page share one
// set of keystroke rules.
std::optional<KeyStroke> TranslateSdlKey(SDL_Scancode sc, uint16_t mod) {
  const std::optional<PcKey> key = PcKeyOfSdl(sc);
  if (!key) return std::nullopt;
  KeyMods mods;
  // The SDL masks for shift, ctrl and alt cover the left and the right key, so either one sets the
  // flag.
  mods.shift = (mod & KMOD_SHIFT) != 0;
  mods.ctrl = (mod & KMOD_CTRL) != 0;
  mods.alt = (mod & KMOD_ALT) != 0;
  mods.capsLock = (mod & KMOD_CAPS) != 0;
  mods.numLock = (mod & KMOD_NUM) != 0;
  return KeyOfPress(*key, mods);
}

}  // namespace speller
